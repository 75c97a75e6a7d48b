#include "platform/data/FieldValueText.h"

#include <QDateTime>

#include "platform/data/DateParsing.h"
#include "platform/data/Field.h"

namespace qor::data {

namespace {

std::optional<QVariant> booleanFromText(const QString& text) {
  for (const char* yes : {"true", "1", "-1"})
    if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) return QVariant(true);
  for (const char* no : {"false", "0"})
    if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return QVariant(false);
  return std::nullopt;
}

std::optional<QVariant> dateFromText(FieldKind kind, const QString& text) {
  if (kind == FieldKind::Time) {
    const QTime time = parseTimeText(text);
    return time.isValid() ? std::optional<QVariant>(time) : std::nullopt;
  }
  const QVariant parsed = parseDateText(text);
  if (!parsed.isValid()) return std::nullopt;
  if (kind == FieldKind::Date) return QVariant(parsed.toDateTime().date());
  return parsed.typeId() == QMetaType::QDate ? QVariant(QDateTime(parsed.toDate(), QTime(0, 0)))
                                             : parsed;
}

}  // namespace

std::optional<QVariant> fieldValueFromText(const Field& field, const QString& text) {
  if (isBlobKind(field.kind)) return std::nullopt;
  if (isTextKind(field.kind) || field.kind == FieldKind::Unknown) return QVariant(text);
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QVariant();
  bool ok = false;
  switch (field.kind) {
    case FieldKind::Boolean:
      return booleanFromText(trimmed);
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
      return dateFromText(field.kind, trimmed);
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD: {
      const double number = trimmed.toDouble(&ok);
      return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    default: {
      const qlonglong number = trimmed.toLongLong(&ok);
      return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
  }
}

}  // namespace qor::data
