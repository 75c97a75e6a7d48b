#include "grid/QueryPanelFields.h"

#include <QStringList>

namespace qor::grid {

bool hasUpperBound(data::FieldKind kind) {
  return data::isNumericKind(kind) || data::isDateKind(kind);
}

QList<QueryField> panelFields(const QList<QueryField>& tableFields, const QString& queryFields) {
  using data::FieldKind;
  QList<QueryField> fields;
  const QStringList listed = queryFields.split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (!listed.isEmpty()) {
    for (const QString& name : listed)
      for (const QueryField& field : tableFields)
        if (field.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) fields.append(field);
  } else {
    static const QList<FieldKind> offered{
        FieldKind::String,   FieldKind::Integer,   FieldKind::Word, FieldKind::Float,
        FieldKind::Currency, FieldKind::BCD,       FieldKind::Date, FieldKind::Time,
        FieldKind::DateTime, FieldKind::WideString};
    for (const QueryField& field : tableFields)
      if (offered.contains(field.kind)) fields.append(field);
  }
  return fields.mid(0, kMostPanelFields);
}

}  // namespace qor::grid
