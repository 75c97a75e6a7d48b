#include "platform/data/SortKeys.h"

#include "platform/data/DataError.h"

namespace qor::data {

namespace {

[[noreturn]] void invalid(const QString& text) {
  throw DataError(QStringLiteral("排序条件错误: %1").arg(text));
}

// One "name [ASC|DESC]" item; the name may be bracketed or double-quoted and hold spaces.
SortKey parseKey(const QString& item, const QString& whole) {
  QString rest = item.trimmed();
  SortKey key;
  if (rest.startsWith(u'[') || rest.startsWith(u'"')) {
    const QChar close = rest.front() == u'[' ? QChar(u']') : QChar(u'"');
    const qsizetype end = rest.indexOf(close, 1);
    if (end < 0) invalid(whole);
    key.fieldName = rest.mid(1, end - 1);
    rest = rest.mid(end + 1).trimmed();
  } else {
    const qsizetype space = rest.lastIndexOf(u' ');
    const QString last = rest.mid(space + 1);
    const bool hasDirection = space > 0 && (last.compare(u"asc", Qt::CaseInsensitive) == 0 ||
                                            last.compare(u"desc", Qt::CaseInsensitive) == 0);
    key.fieldName = hasDirection ? rest.left(space).trimmed() : rest;
    rest = hasDirection ? last : QString();
  }
  if (key.fieldName.isEmpty()) invalid(whole);
  if (rest.compare(u"desc", Qt::CaseInsensitive) == 0)
    key.descending = true;
  else if (!rest.isEmpty() && rest.compare(u"asc", Qt::CaseInsensitive) != 0)
    invalid(whole);
  return key;
}

}  // namespace

QList<SortKey> parseSortKeys(const QString& text) {
  QList<SortKey> keys;
  if (text.trimmed().isEmpty()) return keys;
  QString item;
  QChar close;  // the closing quote while inside a quoted name
  for (const QChar c : text) {
    if (close.isNull()) {
      if (c == u',') {
        keys.append(parseKey(item, text));
        item.clear();
        continue;
      }
      if (c == u'[')
        close = u']';
      else if (c == u'"')
        close = u'"';
    } else if (c == close) {
      close = QChar();
    }
    item += c;
  }
  keys.append(parseKey(item, text));
  return keys;
}

}  // namespace qor::data
