#include <gtest/gtest.h>
#include <QMap>

#include "grid/CalculatedColumns.h"

using qor::grid::calculatedExpression;
using qor::grid::calculatedText;

namespace {

// One record: 单价 3.5, 数量 2, 空 zero, 名称 text, 出生 a date, 坏日期 no date.
std::optional<QVariant> recordValue(const QString& name) {
  static const QMap<QString, QVariant> record{{"单价", 3.5},
                                              {"数量", 2},
                                              {"空", 0},
                                              {"名称", "打印机"},
                                              {"出生", QDate(1990, 6, 15)},
                                              {"坏日期", "不是日期"}};
  if (!record.contains(name)) return std::nullopt;
  return record.value(name);
}

struct Case {
  const char* expression;
  const char* shown;
};

TEST(CalculatedColumns, ShowTheValueOfTheirExpression) {
  const QDate today(2026, 6, 14);
  const Case cases[] = {
      {"单价*数量", "7"},
      {"单价/数量", "1.75"},
      {"单价/空", ""},        // a failed division shows nothing
      {"单价+数量*2", "11"},  // strictly left to right: (3.5 + 2) * 2
      {"单价-4", "-.50"},     // a column or else the operand's own text
      {"数量/4", ".50"},
      {"名称+数量", "2"},  // text that is no number counts as 0
      {" 单价 * 数量 ", "7"},
      {"序号", "5"},
      {"now-出生", "35"},  // completed years: the birthday is tomorrow
      {"NOW-坏日期", ""},
      {"now-没有", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(calculatedText(QString::fromUtf8(c.expression), 5, recordValue, today),
              QString::fromUtf8(c.shown))
        << c.expression;
}

TEST(CalculatedColumns, AtMostElevenOperandsTakePart) {
  EXPECT_EQ(calculatedText("1+1+1+1+1+1+1+1+1+1+1+100", 1, recordValue), "11");
}

TEST(CalculatedColumns, TheCaptionPrecedesTheFirstColonOrIsNumbered) {
  const auto named = qor::grid::calculatedColumn(0, "金额:单价*数量");
  EXPECT_EQ(named.fieldName, "CalcField0");
  EXPECT_EQ(named.caption, "金额");
  EXPECT_TRUE(named.captionFromSetting);
  EXPECT_EQ(named.expression, "单价*数量");
  const auto unnamed = qor::grid::calculatedColumn(2, "序号");
  EXPECT_EQ(unnamed.caption, "计算3");
  EXPECT_FALSE(unnamed.captionFromSetting);
  EXPECT_EQ(unnamed.expression, "序号");
}

TEST(CalculatedColumns, TheExpressionFollowsTheFirstColon) {
  EXPECT_EQ(calculatedExpression("金额:单价*数量"), "单价*数量");
  EXPECT_EQ(calculatedExpression("单价*数量"), "单价*数量");
  EXPECT_EQ(calculatedExpression("a:b:c"), "b:c");
}

}  // namespace
