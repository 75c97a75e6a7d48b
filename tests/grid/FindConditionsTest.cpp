/*
 * Tests the pure functions behind a grid window's searching: find-bar conditions, checks of typed
 * values against a field kind, record matching for find, pinyin-initial narrowing and group-node
 * filters. Most tests are tables of cases run through one function, with the input streamed into
 * the failure message so a failing row can be told apart. The narrowing helpers are checked as a
 * pair: narrowedFilter adds a condition to a window filter and narrowingCondition takes it back
 * out.
 */
#include <gtest/gtest.h>

#include "grid/FindConditions.h"
#include "grid/GroupConditions.h"
#include "grid/PinyinNarrowing.h"
#include "platform/data/Field.h"

using namespace qor;
using data::FieldKind;
using grid::Relation;

namespace {

// With field F, expect every value quoted, even numbers, and a quote inside doubled. A string Like
// gets a trailing * under LIKE. An empty value compares with null. Like on an integer or date
// field falls back to equality.
TEST(FindConditions, FindBarConditionsQuoteTheValueAndMatchPatternsWithLike) {
  struct Case {
    FieldKind kind;
    Relation relation;
    QString value;
    QString condition;
  };
  const Case cases[] = {
      {FieldKind::String, Relation::Like, "北京", "[F] LIKE '北京*'"},
      {FieldKind::String, Relation::Equal, "", "[F]=null"},
      {FieldKind::String, Relation::NotEqual, "", "[F]<>null"},
      {FieldKind::String, Relation::Equal, "财'务科", "[F]='财''务科'"},
      {FieldKind::Integer, Relation::GreaterEqual, "5", "[F]>='5'"},
      {FieldKind::Integer, Relation::Like, "5", "[F]='5'"},  // numbers and dates are never patterns
      {FieldKind::Date, Relation::Like, "2024-05-01", "[F]='2024-05-01'"},
      {FieldKind::Memo, Relation::Less, "b", "[F]<'b'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(grid::findBarCondition("F", c.kind, c.relation, c.value), c.condition)
        << c.value.toStdString();

  // An empty window filter gives the condition alone; otherwise both sides are bracketed and
  // joined, so "a=1 or b=2" cannot bind to the new condition.
  EXPECT_EQ(grid::narrowedFilter("", "[F]='1'"), "[F]='1'");
  EXPECT_EQ(grid::narrowedFilter("a=1 or b=2", "[F]='1'"), "(a=1 or b=2) and ([F]='1')");
  // narrowingCondition recovers the added part from the combined filter, and gives an empty string
  // when the two filters are the same.
  EXPECT_EQ(grid::narrowingCondition("a=1 or b=2", "(a=1 or b=2) and ([F]='1')"), "[F]='1'");
  EXPECT_EQ(grid::narrowingCondition("", "[F]='1'"), "[F]='1'");
  EXPECT_EQ(grid::narrowingCondition("a=1", "a=1"), "");
}

// The filter check lets a date it cannot read through and accepts an empty value; the find check
// rejects an unreadable date and "1e" as a large integer. A leading space still fits a float.
TEST(FindConditions, ValuesMustSuitTheField) {
  EXPECT_FALSE(grid::filterValueFits(FieldKind::Integer, "abc"));
  EXPECT_TRUE(grid::filterValueFits(FieldKind::Float, " 1.5"));
  EXPECT_TRUE(
      grid::filterValueFits(FieldKind::Date, "abc"));  // the filter reports what it cannot read
  EXPECT_TRUE(grid::filterValueFits(FieldKind::Smallint, ""));
  EXPECT_TRUE(grid::findValueFits(FieldKind::Date, "2024-05-01"));
  EXPECT_FALSE(grid::findValueFits(FieldKind::Date, "五月"));
  EXPECT_FALSE(grid::findValueFits(FieldKind::Largeint, "1e"));
}

// For the Integer field, 10 is greater than "9" and equal to "10.0", and Like finds "05" inside
// 105. An empty value is not less than 5. For the String field, Like ignores case but Equal does
// not, and an empty Like search matches no non-empty name.
TEST(FindConditions, FindComparesNumbersAsNumbersAndOtherValuesAsText) {
  data::Field quantity{.name = "数量", .kind = FieldKind::Integer};
  data::Field name{.name = "名称", .kind = FieldKind::String};
  struct Case {
    const data::Field& field;
    QVariant value;
    Relation relation;
    QString typed;
    bool matches;
  };
  const Case cases[] = {
      {quantity, 10, Relation::Greater, "9", true},  // as text "10" < "9"
      {quantity, 10, Relation::Equal, "10.0", true},
      {quantity, 105, Relation::Like, "05", true},
      {quantity, QVariant(), Relation::Less, "5", false},
      {quantity, QVariant(), Relation::Equal, "", true},  // an empty search finds empty values
      {name, "Printer", Relation::Like, "INT", true},
      {name, "Printer", Relation::Equal, "printer", false},
      {name, "电脑", Relation::NotEqual, "电话", true},
      {name, "b", Relation::Greater, "a", true},
      {name, "", Relation::Equal, "", true},
      {name, "电脑", Relation::Like, "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(grid::findMatches(c.field, c.value, c.relation, c.typed), c.matches)
        << c.value.toString().toStdString() << " " << c.typed.toStdString();
}

// In both lists the blank value " " matches alongside the names; O'人 matches neither. No match, or
// no typed initials, leaves the window filter unchanged. Over the last set of values, "?" gives a
// not-null test instead of a list.
TEST(FindConditions, PinyinInitialsNarrowToTheMatchingValues) {
  const util::PinyinInitialsMatcher values(
      {"人民日报", "人民银行", "人民的报", "日报", " ", "O'人"});
  EXPECT_EQ(grid::pinyinNarrowingFilter("名称", values, "rm?b", ""),
            "[名称]='人民日报' or [名称]='人民的报' or [名称]=' '");
  EXPECT_EQ(grid::pinyinNarrowingFilter("名称", values, "RMY", "数量>1"),
            "(数量>1) and ([名称]='人民银行' or [名称]=' ')");
  EXPECT_EQ(
      grid::pinyinNarrowingFilter("名称", util::PinyinInitialsMatcher({"人民日报"}), "x", "数量>1"),
      "数量>1");
  EXPECT_EQ(grid::pinyinNarrowingFilter("名称", values, "", "数量>1"), "数量>1");
  EXPECT_EQ(grid::pinyinNarrowingFilter(
                "名称", util::PinyinInitialsMatcher({"人民日报", "日报", ""}), "?", "数量>1"),
            "(数量>1) and ([名称]<>null)");
}

// Level values pair with the fields in order and are joined by and. An empty value matches null or
// an empty string, and a window filter is bracketed in front.
TEST(FindConditions, GroupNodesChainTheirLevelsWithinTheWindowFilter) {
  const QStringList fields{"分类", "部门", "状态"};
  EXPECT_EQ(grid::groupNodeFilter(fields, {}, "数量>1"), "数量>1");
  EXPECT_EQ(grid::groupNodeFilter(fields, {"打印机", "财'务科"}, ""),
            "[分类]='打印机' and [部门]='财''务科'");
  EXPECT_EQ(grid::groupNodeFilter(fields, {""}, "数量>1"),
            "(数量>1) and (([分类] = null or [分类]=''))");
}

}  // namespace
