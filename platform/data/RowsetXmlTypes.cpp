#include "platform/data/RowsetXmlTypes.h"

#include <QDateTime>
#include <QLocale>

namespace qor::data::rowset {

namespace {

constexpr qint64 kLongTextLength = 536870910;
constexpr qint64 kLongBinaryLength = 2147483647;
constexpr int kDefaultTextLength = 255;

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

QString numberText(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
      return value.toString();
  }
}

}  // namespace

ColumnType columnType(FieldKind kind, int size) {
  switch (kind) {
    case FieldKind::Smallint:
      return {QStringLiteral("i2"), {}, 2};
    case FieldKind::Word:
      return {QStringLiteral("ui2"), {}, 2};
    case FieldKind::Integer:
    case FieldKind::AutoInc:
      return {QStringLiteral("int"), {}, 4};
    case FieldKind::Largeint:
      return {QStringLiteral("i8"), {}, 8};
    case FieldKind::Boolean:
      return {QStringLiteral("boolean"), {}, 2};
    case FieldKind::Float:
      return {QStringLiteral("float"), {}, 8};
    case FieldKind::Currency:
      return {QStringLiteral("i8"), QStringLiteral("currency"), 8};
    case FieldKind::BCD:
      return {QStringLiteral("number"), QStringLiteral("numeric"), 19};
    case FieldKind::Date:
      return {QStringLiteral("date"), {}, 6};
    case FieldKind::Time:
      return {QStringLiteral("time"), {}, 6};
    case FieldKind::DateTime:
      return {QStringLiteral("dateTime"), QStringLiteral("variantdate"), 16};
    case FieldKind::Memo:
    case FieldKind::FmtMemo:
      return {QStringLiteral("string"), {}, kLongTextLength, true};
    default:
      break;
  }
  if (isBlobKind(kind)) return {QStringLiteral("bin.hex"), {}, kLongBinaryLength, true};
  return {QStringLiteral("string"), {}, size > 0 ? size : kDefaultTextLength};
}

QString valueText(const ColumnType& column, const QVariant& value) {
  const QString& type = column.type;
  if (type == u"boolean") return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  if (type == u"date") return value.toDate().toString(kDateFormat);
  if (type == u"time") return value.toTime().toString(kTimeFormat);
  if (type == u"dateTime") return value.toDateTime().toString(kDateTimeFormat);
  if (type == u"bin.hex") return QString::fromLatin1(value.toByteArray().toHex());
  if (type == u"string") return value.toString();
  return numberText(value);
}

QVariant valueOfText(const QString& type, const QString& dbType, const QString& text) {
  bool ok = false;
  if (type == u"boolean") {
    const QString lowered = text.trimmed().toLower();
    if (lowered == u"1" || lowered == u"-1" || lowered == u"true") return true;
    if (lowered == u"0" || lowered == u"false") return false;
  } else if (type == u"date") {
    const QDate date = QDate::fromString(text.left(10), kDateFormat);
    if (date.isValid()) return date;
  } else if (type == u"time") {
    const QTime time = QTime::fromString(text.left(8), kTimeFormat);
    if (time.isValid()) return time;
  } else if (type.startsWith(u"dateTime")) {
    const QDateTime moment = QDateTime::fromString(text.left(19), kDateTimeFormat);
    if (moment.isValid()) return moment;
    const QDate date = QDate::fromString(text.left(10), kDateFormat);
    if (date.isValid()) return date.startOfDay();
  } else if (type == u"bin.hex") {
    return QByteArray::fromHex(text.toLatin1());
  } else if (type == u"bin.base64") {
    return QByteArray::fromBase64(text.toLatin1());
  } else if (type == u"float" || type == u"r8" || type == u"r4" || type == u"number" ||
             type.startsWith(u"fixed") || dbType == u"currency") {
    const double number = text.toDouble(&ok);
    if (ok) return number;
  } else if (type == u"int" || type.startsWith(u"i") || type.startsWith(u"ui")) {
    const qlonglong number = text.toLongLong(&ok);
    if (ok) return number;
  }
  return text;
}

}  // namespace qor::data::rowset
