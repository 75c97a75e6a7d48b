#include "platform/data/DataTextFormat.h"

namespace qor::data {

namespace {

const QChar kSeparator = u',';
const QChar kQuote = u'"';

class RecordReader {
 public:
  explicit RecordReader(const QString& text) : text_(text), n_(text.size()) {}

  QList<DataTextRecord> read() {
    QList<DataTextRecord> records;
    DataTextRecord record;
    while (true) {
      record.append(at_ < n_ && text_[at_] == kQuote ? readQuoted() : readPlain());
      // at_ is now on the "," or line feed after the value, or at the end.
      const bool recordEnds = at_ >= n_ || text_[at_] != kSeparator;
      ++at_;
      if (!recordEnds) continue;
      records.append(record);
      record.clear();
      if (at_ >= n_) break;
    }
    return records;
  }

 private:
  // The first "," or line feed from `from` on, or the end.
  qsizetype endOfValue(qsizetype from) const {
    while (from < n_ && text_[from] != kSeparator && text_[from] != u'\n') ++from;
    return from;
  }

  QString upToLineEnd(qsizetype from, qsizetype end) const {
    QString value = text_.mid(from, end - from);
    if ((end == n_ || text_[end] == u'\n') && value.endsWith(u'\r')) value.chop(1);
    return value;
  }

  DataTextValue readPlain() {
    const qsizetype end = endOfValue(at_);
    DataTextValue value{upToLineEnd(at_, end), false};
    at_ = end;
    return value;
  }

  DataTextValue readQuoted() {
    DataTextValue value{{}, true};
    qsizetype from = at_ + 1;
    while (true) {
      const qsizetype quote = text_.indexOf(kQuote, from);
      if (quote < 0) {  // never closed: the rest of the line, as files without quoting read
        qsizetype end = from;
        while (end < n_ && text_[end] != u'\n') ++end;
        value = {upToLineEnd(at_ + 1, end), false};
        at_ = end;
        return value;
      }
      value.text += QStringView(text_).mid(from, quote - from);
      if (quote + 1 < n_ && text_[quote + 1] == kQuote) {
        value.text += kQuote;
        from = quote + 2;
        continue;
      }
      at_ = endOfValue(quote + 1);
      return value;
    }
  }

  const QString& text_;
  const qsizetype n_;
  qsizetype at_ = 0;
};

}  // namespace

QList<DataTextRecord> readDataTextRecords(const QString& text) { return RecordReader(text).read(); }

QString dataTextField(const QString& value, bool memo) {
  QString text;
  appendDataTextField(text, value, memo);
  return text;
}

void appendDataTextField(QString& text, QStringView value, bool memo) {
  const bool needsQuotes = value.startsWith(kQuote) || value.contains(kSeparator) ||
                           value.contains(u'\n') || value.contains(u'\r') ||
                           (memo && value.contains(u'#'));
  if (!needsQuotes) {
    text += value;
    return;
  }
  text += kQuote;
  for (qsizetype from = 0;;) {
    const qsizetype quote = value.indexOf(kQuote, from);
    text += value.mid(from, quote < 0 ? -1 : quote + 1 - from);
    if (quote < 0) break;
    text += kQuote;
    from = quote + 1;
  }
  text += kQuote;
}

}  // namespace qor::data
