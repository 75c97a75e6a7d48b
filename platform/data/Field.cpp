#include "platform/data/Field.h"

#include <QDateTime>
#include <QVariant>

#include "platform/data/DateParsing.h"
#include "platform/data/DelphiFormat.h"

namespace qor::data {

Field declaredField(const QString& name, const QString& declaredType, bool autoIncrementKey) {
  Field field;
  field.name = name;
  field.kind = fieldKindFromDeclaredType(declaredType, autoIncrementKey);
  field.size = declaredSize(declaredType);
  field.scale = declaredScale(declaredType);
  field.readOnly = field.kind == FieldKind::AutoInc;
  return field;
}

namespace {

// Date values arrive as QDate/QDateTime, or as the ISO text a file library stores.
QDateTime dateTimeOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QDate:
      return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
      return value.toDateTime();
    case QMetaType::QTime:
      return QDateTime(QDate(1899, 12, 30), value.toTime());
    default:
      break;
  }
  const QVariant parsed = parseDateText(value.toString());
  if (parsed.typeId() == QMetaType::QDate) return QDateTime(parsed.toDate(), QTime(0, 0));
  if (parsed.typeId() == QMetaType::QDateTime) return parsed.toDateTime();
  const QTime time = parseTimeText(value.toString());
  return time.isValid() ? QDateTime(QDate(1899, 12, 30), time) : QDateTime();
}

QString dateText(const Field& field, const QVariant& value, bool forEdit) {
  const QDateTime dateTime = dateTimeOf(value);
  if (!dateTime.isValid()) return value.toString();
  // A date's display mask applies to the display only; editing shows the plain form.
  if (!forEdit && !field.displayFormat.isEmpty())
    return formatDateTime(field.displayFormat, dateTime);
  // "yyyy-MM-dd" and "hh:mm:ss" are the ISO forms, which Qt writes without parsing a format
  // for every value (exports write millions).
  const QString date = dateTime.date().toString(Qt::ISODate);
  switch (field.kind) {
    case FieldKind::Date:
      return date;
    case FieldKind::Time:
      return dateTime.time().toString(Qt::ISODate);
    default:
      // As a date and time shows everywhere in the program: a value at midnight exactly is
      // shown as its date alone.
      return dateTime.time() == QTime(0, 0) ? date
                                            : date + u' ' + dateTime.time().toString(Qt::ISODate);
  }
}

QString numberText(const Field& field, const QVariant& value, bool forEdit) {
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok) return value.toString();
  const QString& mask =
      forEdit && !field.editFormat.isEmpty() ? field.editFormat : field.displayFormat;
  if (!mask.isEmpty()) return formatFloat(mask, number);
  switch (field.kind) {
    case FieldKind::Float:
    case FieldKind::BCD:
      return floatToText(number);
    case FieldKind::Currency:
      // Money without a mask shows as the Chinese desktop shows currency; edited plainly.
      return forEdit ? formatFloat(QStringLiteral("0.00"), number)
                     : QStringLiteral("￥") + formatFloat(QStringLiteral("#,##0.00"), number);
    default:
      return QString::number(value.toLongLong());
  }
}

}  // namespace

QString formatFieldValue(const Field& field, const QVariant& value, bool forEdit) {
  if (value.isNull()) return {};
  switch (field.kind) {
    case FieldKind::Boolean:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
      return dateText(field, value, forEdit);
    case FieldKind::Memo:
    case FieldKind::FmtMemo:
      return value.toString();
    default:
      break;
  }
  if (isNumericKind(field.kind)) return numberText(field, value, forEdit);
  if (isBlobKind(field.kind))
    return value.toByteArray().isEmpty() ? QString() : QStringLiteral("(BLOB)");
  return value.toString();
}

}  // namespace qor::data
