#include "forms/QueryConditions.h"

#include "grid/FindConditions.h"
#include "platform/data/Field.h"

namespace qor::forms {

std::optional<QueryKind> queryKindOf(data::FieldKind kind) {
  using data::FieldKind;
  switch (kind) {
    case FieldKind::String:
    case FieldKind::WideString:
      return QueryKind::Text;
    case FieldKind::Smallint:
    case FieldKind::Integer:
    case FieldKind::Word:
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::BCD:
      return QueryKind::Number;
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
      return QueryKind::Date;
    default:
      return std::nullopt;
  }
}

QList<data::Field> queryFields(const QList<data::Field>& fields, const QString& queryFieldList) {
  QStringList named;
  for (const QString& name : queryFieldList.split(u',', Qt::SkipEmptyParts))
    named << name.trimmed().toUpper();
  QList<data::Field> asked;
  for (const data::Field& field : fields) {
    if (!queryKindOf(field.kind)) continue;
    if (named.isEmpty() || named.contains(field.name.toUpper())) asked << field;
  }
  return asked;
}

QString queryFilter(const QList<QueryEntry>& entries) {
  using grid::Relation;
  QStringList terms;
  // The value's kind matters to LIKE alone, which only text entries use.
  const auto add = [&](const QueryEntry& entry, Relation relation, const QString& value) {
    terms << grid::findBarCondition(entry.field, data::FieldKind::String, relation, value);
  };
  for (const QueryEntry& entry : entries) {
    const QString from = entry.from.trimmed();
    const QString upTo = entry.upTo.trimmed();
    if (entry.kind == QueryKind::Text) {
      if (!from.isEmpty()) add(entry, Relation::Like, u'*' + from);
      continue;
    }
    if (!from.isEmpty())
      add(entry, upTo.isEmpty() ? Relation::Equal : Relation::GreaterEqual, from);
    if (!upTo.isEmpty()) add(entry, Relation::LessEqual, upTo);
  }
  return terms.join(QStringLiteral(" and "));
}

}  // namespace qor::forms
