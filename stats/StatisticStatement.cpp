/*
 * Builds the grouped select for one statistic: a count or sum column and its grouping expression,
 * from the table aliased T, narrowed by the bound condition, whose parameters pass through
 * unchanged. Every identifier, result aliases included, is quoted through the connection, and only
 * the year statistics get an order by.
 */
#include "stats/StatisticStatement.h"

#include <QStringList>

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"

namespace qor::stats {
namespace {

// The year, or year * 100 + month, of the date field as the engine computes it.
QString periodExpression(const data::Dialect& dialect, const Statistic& statistic,
                         const QString& date) {
  // Year alone for SumPerYear; otherwise year and month make one number, e.g. March 2024 gives
  // 2024 * 100 + 3 = 202403, which groups and sorts as a single value.
  if (statistic.kind == StatisticKind::SumPerYear) return dialect.yearOf(date);
  return QStringLiteral("(") + dialect.yearOf(date) + QStringLiteral(" * 100 + ") +
         dialect.monthOf(date) + QStringLiteral(")");
}

}  // namespace

grid::GridStatement statisticStatement(const data::Connection& connection, const QString& table,
                                       const Statistic& statistic,
                                       const grid::BoundCondition& condition) {
  const auto name = [&](const QString& identifier) {
    return core::quotedName(connection, identifier);
  };
  const QString field = name(statistic.field);
  QString select;
  QString grouping;
  QString order;
  switch (statistic.kind) {
    // count(field) counts the non-null values per value of the field, which is shown under the
    // statistic's caption as its column name.
    case StatisticKind::CountPerValue:
      select = field + QStringLiteral(" as ") + name(statistic.caption) +
               QStringLiteral(", count(") + field + QStringLiteral(") as ") +
               name(QStringLiteral("计数"));
      grouping = field;
      break;
    case StatisticKind::SumPerGroup:
      select = name(statistic.groupField) + QStringLiteral(", sum(") + field +
               QStringLiteral(") as ") + name(QStringLiteral("求和"));
      grouping = name(statistic.groupField);
      break;
    case StatisticKind::SumPerYear:
    case StatisticKind::SumPerYearMonth: {
      const QString period =
          periodExpression(connection.dialect(), statistic, name(statistic.dateField));
      const QString alias = statistic.kind == StatisticKind::SumPerYear
                                ? QStringLiteral("年度")
                                : QStringLiteral("年度月份");
      select = period + QStringLiteral(" as ") + name(alias) + QStringLiteral(", sum(") + field +
               QStringLiteral(") as ") + name(QStringLiteral("求和"));
      // The grouping repeats the whole period expression rather than its alias.
      grouping = period;
      // The optional second grouping is added to both select and group by, so each year (or month)
      // gets one row per value of that field.
      if (!statistic.secondGroupField.isEmpty()) {
        select += QStringLiteral(", ") + name(statistic.secondGroupField);
        grouping += QStringLiteral(", ") + name(statistic.secondGroupField);
      }
      // Only the period statistics are ordered; the other kinds leave order empty and get no order
      // by clause.
      order = grouping;
      break;
    }
  }
  grid::GridStatement statement;
  // The alias T is the same one TfrmQuery gives the table when it applies the window condition.
  statement.sql = QStringLiteral("select ") + select + QStringLiteral(" from ") + name(table) +
                  QStringLiteral(" T");
  if (!condition.text.isEmpty()) statement.sql += QStringLiteral(" where ") + condition.text;
  statement.sql += QStringLiteral(" group by ") + grouping;
  if (!order.isEmpty()) statement.sql += QStringLiteral(" order by ") + order;
  statement.params = condition.params;
  return statement;
}

}  // namespace qor::stats
