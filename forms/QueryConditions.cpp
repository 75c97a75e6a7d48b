/*
 * Builds a filter expression from a query panel's entries, one term per filled bound, through
 * grid::findBarCondition. Text entries give a LIKE term; other kinds give an equality or range
 * terms. Entries left blank add no term.
 */
#include "forms/QueryConditions.h"

#include <QStringList>

#include "grid/FindConditions.h"

namespace qor::forms {

QString queryFilter(const QList<grid::PanelEntry>& entries) {
  using grid::Relation;
  QStringList terms;
  // The value's kind matters to LIKE alone, which only text entries use.
  const auto add = [&](const grid::PanelEntry& entry, Relation relation, const QString& value) {
    terms << grid::findBarCondition(entry.field, data::FieldKind::String, relation, value);
  };
  for (const grid::PanelEntry& entry : entries) {
    const QString from = entry.from.trimmed();
    const QString upTo = entry.to.trimmed();
    // Kinds without an upper bound are the text entries; their upper entry is ignored.
    if (!grid::hasUpperBound(entry.kind)) {
      // Only the leading "*" is added here.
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
