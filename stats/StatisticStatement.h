#pragma once

#include <QString>

#include "grid/GridStatement.h"

namespace qor::data {
class Connection;
}

namespace qor::stats {

// What a statistic sums or counts, and by what.
enum class StatisticKind {
  CountPerValue,    // the records per value of the field
  SumPerGroup,      // the field summed per value of the group field
  SumPerYear,       // the field summed per year of the date field
  SumPerYearMonth,  // the field summed per year and month (yyyymm) of the date field
};

struct Statistic {
  StatisticKind kind = StatisticKind::CountPerValue;
  QString field;
  QString caption;
  QString groupField;        // SumPerGroup
  QString dateField;         // SumPerYear, SumPerYearMonth
  QString secondGroupField;  // SumPerYear, SumPerYearMonth: a further grouping, or empty
};

// The statement of a statistic on a table, within the condition (the window's filter and
// department restriction, a query's narrowing). Year and month come from the engine's own
// date functions; every name is quoted by the dialect.
grid::GridStatement statisticStatement(const data::Connection& connection, const QString& table,
                                       const Statistic& statistic,
                                       const grid::BoundCondition& condition);

}  // namespace qor::stats
