#include "stats/QueryConditions.h"

#include "core/sql/LibrarySql.h"

namespace qor::stats {

bool QueryConditions::add(Joiner joiner, const QueryField& field, Relation relation,
                          const QString& value) {
  const auto sql = terms_.relate(field.name, field.kind, relation, value);
  if (!sql) return false;
  append(
      joiner,
      field.caption + relationCaption(relation) + (value.isEmpty() ? QStringLiteral(" 空") : value),
      *sql);
  return true;
}

void QueryConditions::addPeriod(Joiner joiner, const QueryField& field, const QString& name,
                                const DatePeriod& period) {
  append(joiner, field.caption + relationCaption(Relation::Equal) + name,
         terms_.comparePeriod(field.name, Relation::Equal, period));
}

void QueryConditions::append(Joiner joiner, const QString& line, const QString& sql) {
  const bool first = lines_.isEmpty() && isEmpty();
  if (first) {
    lines_ << line;
    text_ = sql;
    return;
  }
  const bool both = joiner == Joiner::And;
  lines_ << (both ? QStringLiteral("并且") : QStringLiteral("或者")) + line;
  text_ += (both ? QStringLiteral(" and ") : QStringLiteral(" or ")) + sql;
}

void QueryConditions::clear() {
  lines_.clear();
  text_.clear();
  terms_.clear();
}

grid::BoundCondition QueryConditions::condition() const {
  grid::BoundCondition condition{text_.trimmed(), {}};
  for (const auto& param : terms_.params()) {
    // ":q1" must not count as named by ":q12".
    const QString placeholder = QLatin1Char(':') + param.first;
    for (qsizetype at = condition.text.indexOf(placeholder); at >= 0;
         at = condition.text.indexOf(placeholder, at + 1)) {
      const qsizetype end = at + placeholder.size();
      if (end == condition.text.size() || !condition.text[end].isDigit()) {
        condition.params.append(param);
        break;
      }
    }
  }
  return condition;
}

QString sortOrder(const data::Connection& connection, const QList<SortEntry>& entries) {
  QStringList order;
  for (const SortEntry& entry : entries)
    order << core::quotedName(connection, entry.field) +
                 (entry.descending ? QStringLiteral(" desc") : QString());
  return order.join(QStringLiteral(", "));
}

}  // namespace qor::stats
