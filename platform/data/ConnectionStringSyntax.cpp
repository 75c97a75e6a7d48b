#include "platform/data/ConnectionStringSyntax.h"

#include <algorithm>

namespace qor::data {

namespace {

// Brackets inside brackets are read this deep; deeper ones are kept as text.
constexpr int kMaxNesting = 8;

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

class PairReader {
 public:
  PairReader(const QString& text, int nesting) : text_(text), nesting_(nesting) { matchCloses(); }

  ConnectionPairs read() {
    ConnectionPairs pairs;
    ConnectionPairs nested;
    qsizetype i = 0;
    while (i < text_.size()) {
      const qsizetype equals = nextOf(i, u'=');
      if (equals == text_.size() || text_[equals] == u';') {  // a bare word: skip it
        i = equals + 1;
        continue;
      }
      const QString key = text_.mid(i, equals - i).trimmed();
      const QString value = readValue(key, equals + 1, nested);
      if (!key.isEmpty()) pairs.append({key, value});
      i = pos_ + 1;
    }
    return pairs + nested;
  }

 private:
  // The first '=' or ';' from `from` on, or the end.
  qsizetype nextOf(qsizetype from, QChar wanted) const {
    while (from < text_.size() && text_[from] != wanted && text_[from] != u';') ++from;
    return from;
  }

  qsizetype skipBlanks(qsizetype from) const {
    while (from < text_.size() && isBlank(text_[from])) ++from;
    return from;
  }

  // Reads the value starting at `from`; leaves pos_ on the ';' after it or at the end.
  QString readValue(const QString& key, qsizetype from, ConnectionPairs& nested) {
    const qsizetype start = skipBlanks(from);
    const QChar open = start < text_.size() ? text_[start] : QChar();
    QString value;
    if (isQuote(open)) {
      value = readQuoted(start);
    } else if ((open == u'[' || open == u'{') && closeEndsValue(start)) {
      const qsizetype close = close_[start];
      value = open == u'[' ? text_.mid(start + 1, close - start - 1)
                           : text_.mid(start, close - start + 1);
      if (open == u'[' && nesting_ < kMaxNesting) nested += PairReader(value, nesting_ + 1).read();
      pos_ = nextOf(close, u';');
      return value;
    } else {
      pos_ = nextOf(start, u';');
      value = text_.mid(start, pos_ - start).trimmed();
    }
    // "Extended Properties=Driver={...};UID=;..." names the ODBC driver without brackets.
    if (nesting_ < kMaxNesting && key.compare(u"Extended Properties", Qt::CaseInsensitive) == 0)
      nested += PairReader(value, nesting_ + 1).read();
    return value;
  }

  QString readQuoted(qsizetype start) {
    const QChar quote = text_[start];
    QString value;
    qsizetype at = start + 1;
    for (; at < text_.size(); ++at) {
      if (text_[at] != quote) {
        value += text_[at];
      } else if (at + 1 < text_.size() && text_[at + 1] == quote) {
        value += quote;
        ++at;
      } else {
        break;
      }
    }
    pos_ = nextOf(std::min(at, text_.size()), u';');
    return value;
  }

  bool closeEndsValue(qsizetype open) const {
    const qsizetype close = close_[open];
    if (close < 0) return false;
    const qsizetype after = skipBlanks(close + 1);
    return after == text_.size() || text_[after] == u';';
  }

  // Pairs every '[' and '{' with the close that balances it, in one pass; quoted values
  // are stepped over, so a ']' inside one closes nothing.
  void matchCloses() {
    close_.fill(-1, text_.size());
    QList<qsizetype> squares;
    QList<qsizetype> braces;
    bool valueStarts = false;
    for (qsizetype i = 0; i < text_.size(); ++i) {
      const QChar c = text_[i];
      if (valueStarts && isBlank(c)) continue;
      if (valueStarts && isQuote(c)) {
        for (++i; i < text_.size(); ++i) {
          if (text_[i] != c) continue;
          if (i + 1 < text_.size() && text_[i + 1] == c)
            ++i;
          else
            break;
        }
        valueStarts = false;
        continue;
      }
      valueStarts = c == u'=';
      QList<qsizetype>* opened = c == u'[' || c == u']'   ? &squares
                                 : c == u'{' || c == u'}' ? &braces
                                                          : nullptr;
      if (!opened) continue;
      if (c == u'[' || c == u'{')
        opened->append(i);
      else if (!opened->isEmpty())
        close_[opened->takeLast()] = i;
    }
  }

  const QString text_;
  const int nesting_;
  QList<qsizetype> close_;
  qsizetype pos_ = 0;
};

bool needsQuotes(const QString& value) {
  if (value.isEmpty()) return false;
  static const QString kSpecial = QStringLiteral(";\"'[]{}");
  return value.front().isSpace() || value.back().isSpace() || value.front() == u'=' ||
         std::any_of(value.begin(), value.end(), [](QChar c) { return kSpecial.contains(c); });
}

}  // namespace

ConnectionPairs parseConnectionPairs(const QString& text) { return PairReader(text, 0).read(); }

QString quoteConnectionValue(const QString& value) {
  if (!needsQuotes(value)) return value;
  if (value.contains(u'"') && !value.contains(u'\'')) return QChar(u'\'') + value + QChar(u'\'');
  return QChar(u'"') + QString(value).replace(u'"', QStringLiteral("\"\"")) + QChar(u'"');
}

}  // namespace qor::data
