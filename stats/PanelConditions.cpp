#include "stats/PanelConditions.h"

#include <QStringList>

#include "stats/QueryTerms.h"

namespace qor::stats {

std::optional<grid::BoundCondition> panelCondition(const data::Connection& connection,
                                                   const QList<PanelEntry>& entries) {
  ConditionTerms terms(connection);
  QStringList conditions;
  for (const PanelEntry& entry : entries) {
    const QString from = entry.from.trimmed();
    const QString to = entry.to.trimmed();
    if (data::isNumericKind(entry.kind) || data::isDateKind(entry.kind)) {
      if (!from.isEmpty()) {
        const auto term =
            terms.relate(entry.field, entry.kind,
                         to.isEmpty() ? Relation::Equal : Relation::GreaterOrEqual, from);
        if (!term) return std::nullopt;
        conditions << *term;
      }
      if (!to.isEmpty()) {
        const auto term = terms.relate(entry.field, entry.kind, Relation::LessOrEqual, to);
        if (!term) return std::nullopt;
        conditions << *term;
      }
    } else if (!from.isEmpty()) {
      conditions << *terms.relate(entry.field, entry.kind, Relation::Contains, from);
    }
  }
  return grid::BoundCondition{conditions.join(QStringLiteral(" and ")), terms.params()};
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

}  // namespace qor::stats
