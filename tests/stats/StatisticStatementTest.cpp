#include "StatsFixture.h"
#include "stats/StatisticStatement.h"

namespace qor::test {
namespace {

using stats::Statistic;
using stats::StatisticKind;

using StatisticStatements = StatsTest;

struct StatisticCase {
  const char* name;
  Statistic statistic;
  QStringList rows;  // in group order
};

TEST_P(StatisticStatements, CountAndSumPerGroupYearAndMonthOnTheEngine) {
  const QList<StatisticCase> cases{
      {"count per value",
       {StatisticKind::CountPerValue, "分类", "设备分类"},
       {"打印机|1", "电话|1", "电脑|3"}},
      // A number without a group field is counted per value like any field.
      {"number counted per value",
       {StatisticKind::CountPerValue, "数量", "数量"},
       {"1|1", "2|2", "3|1", "5|1"}},
      {"sum per group",
       {StatisticKind::SumPerGroup, "单价", "单价", "部门"},
       {"后勤科|80", "技术部|10000", "财'务科|5000"}},
      {"sum per year",
       {StatisticKind::SumPerYear, "单价", "单价", {}, "购置日期"},
       {"|4500", "2016|6500", "2017|4000", "2025|80"}},
      {"sum per year and month",
       {StatisticKind::SumPerYearMonth, "单价", "单价", {}, "购置日期"},
       {"|4500", "201603|1500", "201611|5000", "201703|4000", "202503|80"}},
      {"sum per year and a second group",
       {StatisticKind::SumPerYear, "单价", "单价", {}, "购置日期", "部门"},
       {"|4500|技术部", "2016|5000|财'务科", "2016|1500|技术部", "2017|4000|技术部",
        "2025|80|后勤科"}},
  };
  for (const StatisticCase& test : cases) {
    SCOPED_TRACE(test.name);
    const grid::GridStatement statement =
        stats::statisticStatement(db(), "设备", test.statistic, {});
    QStringList found = rows(statement.sql, statement.params);
    found.sort();
    QStringList expected = test.rows;
    expected.sort();
    EXPECT_EQ(found, expected);
  }
}

TEST_P(StatisticStatements, KeepTheConditionWithItsBoundValues) {
  const grid::GridStatement statement =
      stats::statisticStatement(db(), "设备", {StatisticKind::CountPerValue, "分类", "设备分类"},
                                {"部门 = :HostGroup", {{"HostGroup", "财'务科"}}});
  EXPECT_EQ(rows(statement.sql, statement.params), QStringList{"电脑|1"});
}

INSTANTIATE_TEST_SUITE_P(Engines, StatisticStatements, kLibraryKinds, libraryKindName);

}  // namespace
}  // namespace qor::test
