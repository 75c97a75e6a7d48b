#include "platform/settings/IniValue.h"

#include <QString>
#include <algorithm>

namespace qor::settings {

namespace {

const QChar kQuote = u'"';
const QChar kBackslash = u'\\';

bool breaksLine(QChar c) { return c == u'\r' || c == u'\n' || c == QChar(u'\0'); }

bool isQuoted(const QString& text) {
  return text.size() >= 2 && text.front() == kQuote && text.back() == kQuote;
}

bool needsQuotes(const QString& value) {
  if (value.isEmpty()) return false;
  return value.front().isSpace() || value.back().isSpace() || isQuoted(value) ||
         std::any_of(value.begin(), value.end(), breaksLine);
}

// The letter after a backslash that stands for a character the line cannot hold.
QChar escapeLetter(QChar c) {
  if (c == u'\r') return u'r';
  if (c == u'\n') return u'n';
  return u'0';
}

bool startsEscape(QChar c) {
  return breaksLine(c) || c == kBackslash || c == u'r' || c == u'n' || c == u'0';
}

}  // namespace

QString encodeIniValue(const QString& value) {
  if (!needsQuotes(value)) return value;
  QString text(kQuote);
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    if (breaksLine(c)) {
      text += kBackslash;
      text += escapeLetter(c);
    } else if (c == kBackslash && i + 1 < value.size() && startsEscape(value[i + 1])) {
      text += QStringLiteral("\\\\");
    } else {
      text += c;
    }
  }
  return text + kQuote;
}

QString decodeIniValue(const QString& text) {
  if (!isQuoted(text)) return text;
  const QString inner = text.mid(1, text.size() - 2);
  QString value;
  value.reserve(inner.size());
  for (qsizetype i = 0; i < inner.size(); ++i) {
    const QChar c = inner[i];
    const QChar next = i + 1 < inner.size() ? inner[i + 1] : QChar();
    if (c != kBackslash || (next != kBackslash && next != u'r' && next != u'n' && next != u'0')) {
      value += c;
      continue;
    }
    if (next == kBackslash)
      value += kBackslash;
    else if (next == u'r')
      value += u'\r';
    else if (next == u'n')
      value += u'\n';
    else
      value += QChar(u'\0');
    ++i;
  }
  return value;
}

}  // namespace qor::settings
