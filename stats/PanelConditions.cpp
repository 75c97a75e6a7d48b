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
    if (grid::hasUpperBound(entry.kind)) {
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

}  // namespace qor::stats
