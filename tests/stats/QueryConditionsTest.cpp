/*
 * Checks how typed query entries become SQL conditions on the 设备 table, with each one run on every
 * library kind. parseQueryPeriod reads a year, month or day into a period whose end is exclusive.
 * QueryConditions collects field, relation and value entries with their joiners, and gives
 * readable lines plus a condition with bound parameters. sortOrder builds an order clause, and
 * panelCondition turns the panel's from and to boxes into one condition; found runs any of these
 * conditions against the table under the alias T.
 */
#include "StatsFixture.h"
#include "stats/PanelConditions.h"
#include "stats/QueryConditions.h"

namespace qor::test {
namespace {

using data::FieldKind;
using stats::Joiner;
using stats::Relation;

TEST(QueryPeriods, AreReadWithTheirFourDigitYearAsWritten) {
  struct Case {
    const char* typed;
    QDate from;
    QDate until;
  };
  // until is the first day after the period: "2006" runs from 2006-01-01 up to, but not including,
  // 2007-01-01.
  const QList<Case> cases{
      {"2006", {2006, 1, 1}, {2007, 1, 1}},
      {"2006-05", {2006, 5, 1}, {2006, 6, 1}},
      {"2025-03-04", {2025, 3, 4}, {2025, 3, 5}},
      {"2025/3/4", {2025, 3, 4}, {2025, 3, 5}},
      {"3/4/2025", {2025, 3, 4}, {2025, 3, 5}},
      {"25-03-04", {}, {}},
      {"2006-13", {}, {}},
      {"昨天", {}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.typed);
    const auto period = stats::parseQueryPeriod(test.typed);
    ASSERT_EQ(period.has_value(), test.from.isValid());
    if (!period) continue;
    EXPECT_EQ(period->from, test.from);
    EXPECT_EQ(period->until, test.until);
  }
}

class QueryConditions : public StatsTest {
 protected:
  // The numbers of the equipment the condition finds, in number order.
  QStringList found(const grid::BoundCondition& condition) {
    // The condition text is put into the statement and its values are bound as parameters, so the
    // text may refer to the table's columns through T.
    return rows("select 编号 from 设备 T where " + condition.text + " order by 编号",
                condition.params);
  }

  // The second name is the one lines() writes, as in 设备分类等于电话.
  const stats::QueryField kind{"分类", "设备分类", FieldKind::String};
  const stats::QueryField department{"部门", "部门", FieldKind::String};
  const stats::QueryField price{"单价", "单价", FieldKind::Float};
  const stats::QueryField bought{"购置日期", "购置日期", FieldKind::DateTime};
};

TEST_P(QueryConditions, FindTheRowsOfEveryRelationOnTheEngine) {
  struct Case {
    const char* name;
    stats::QueryField field;
    Relation relation;
    const char* value;
    QStringList numbers;
  };
  const QList<Case> cases{
      {"a year with 等于 is the whole year", bought, Relation::Equal, "2006", {}},
      {"2016 with 等于", bought, Relation::Equal, "2016", {"0001", "0002"}},
      {"not in 2016", bought, Relation::NotEqual, "2016", {"0003", "0004"}},
      {"after 2016", bought, Relation::Greater, "2016", {"0003", "0004"}},
      {"a year after 2020 stays", bought, Relation::Equal, "2025-03-04", {"0004"}},
      {"up to a month", bought, Relation::LessOrEqual, "2016-03", {"0001"}},
      {"no date", bought, Relation::Equal, "", {"0005"}},
      {"a quote in the value", department, Relation::Equal, "财'务科", {"0002"}},
      {"contains", kind, Relation::Contains, "脑", {"0002", "0003", "0005"}},
      {"begins with", kind, Relation::Matches, "电", {"0002", "0003", "0004", "0005"}},
      {"at least", price, Relation::GreaterOrEqual, "4500", {"0002", "0005"}},
      {"below", price, Relation::Less, "1500", {"0004"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    stats::QueryConditions conditions(db());
    // The first entry's joiner is not written, as the first line of lines() shows.
    ASSERT_TRUE(conditions.add(Joiner::Or, test.field, test.relation, test.value));
    EXPECT_EQ(found(conditions.condition()), test.numbers);
  }
}

TEST_P(QueryConditions, JoinInReadableLinesAndRefuseValuesTheFieldCannotHold) {
  stats::QueryConditions conditions(db());
  ASSERT_TRUE(conditions.add(Joiner::Or, department, Relation::Equal, "技术部"));
  ASSERT_TRUE(conditions.add(Joiner::And, bought, Relation::Equal, "2016"));
  ASSERT_TRUE(conditions.add(Joiner::Or, kind, Relation::Equal, "电话"));
  // A value the field cannot hold makes add return false and leaves no entry, so only three lines
  // follow.
  EXPECT_FALSE(conditions.add(Joiner::And, price, Relation::Equal, "很贵"));
  EXPECT_FALSE(conditions.add(Joiner::And, bought, Relation::Equal, "25-03-04"));
  EXPECT_EQ(conditions.lines(),
            (QStringList{"部门等于技术部", "并且购置日期等于2016", "或者设备分类等于电话"}));
  // Traced in order: 技术部 and 2016 gives 0001, and 电话 adds 0004.
  EXPECT_EQ(found(conditions.condition()), (QStringList{"0001", "0004"}));
}

TEST_P(QueryConditions, SortTwoEntriesAscendingThenDescending) {
  // 数量 ascending first, then 单价 descending, as the true flag asks.
  const QString order = stats::sortOrder(db(), {{"数量"}, {"单价", true}});
  EXPECT_EQ(rows("select 编号 from 设备 order by " + order),
            (QStringList{"0004", "0003", "0001", "0005", "0002"}));
}

TEST_P(QueryConditions, PanelWithOnlyTheSecondBoxAsksForAtMost) {
  struct Case {
    const char* name;
    QList<stats::PanelEntry> entries;
    QStringList numbers;
  };
  const QList<Case> cases{
      {"number up to", {{"单价", FieldKind::Float, "", "1500"}}, {"0001", "0004"}},
      {"number equal", {{"单价", FieldKind::Float, "1500", ""}}, {"0001"}},
      {"number between", {{"单价", FieldKind::Float, "1500", "4000"}}, {"0001", "0003"}},
      {"date between",
       {{"购置日期", FieldKind::DateTime, "2016-01-01", "2016-12-31"}},
       {"0001", "0002"}},
      {"day up to", {{"购置日期", FieldKind::DateTime, "", "2016-03-04"}}, {"0001"}},
      {"text anywhere and a quote", {{"部门", FieldKind::String, "'务"}}, {"0002"}},
      {"two boxes",
       {{"部门", FieldKind::String, "技术部"},
        {"购置日期", FieldKind::DateTime, "2016-01-01", "2016-12-31"}},
       {"0001"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const auto condition = stats::panelCondition(db(), test.entries);
    ASSERT_TRUE(condition);
    EXPECT_EQ(found(*condition), test.numbers);
  }
  EXPECT_EQ(stats::panelCondition(db(), {{"单价", FieldKind::Float, "", "1500"}})->text.count("<="),
            1);
  // A date with a two-digit year gives no condition.
  EXPECT_FALSE(stats::panelCondition(db(), {{"购置日期", FieldKind::DateTime, "25-1-1"}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryConditions, kLibraryKinds, libraryKindName);

}  // namespace
}  // namespace qor::test
