/*
 * Checks the two functions behind the editor's input checks. defaultValueProblem returns the
 * message for a default that does not suit the field's type, or nothing. isRangeReversed compares
 * a minimum with a maximum as numbers.
 */
#include <gtest/gtest.h>

#include "definition/DictionaryInputChecks.h"

using namespace qor::definition;

namespace {

const QString kDate = "日期格式无效,不能作为默认值!要定义该字段为当前日期+时间，输入DATETIME";
const QString kTime = "时间格式无效,不能作为默认值!";
const QString kMoney = "货币值无效,不能作为默认值!";
const QString kNumber = "输入值无效，不能作为默认值!";

TEST(DictionaryInputChecks, DefaultValuesAreCheckedByTheFieldsType) {
  // In these cases an empty type or value passes, datetime is accepted for 日期时间, 浮点 and 自动 reject
  // 1.5 and A1, and the type is trimmed before matching.
  const struct {
    QString type, value;
    std::optional<QString> problem;
  } cases[] = {
      {"日期", "2024-05-01", std::nullopt},
      {"日期时间", "datetime", std::nullopt},
      {"日期时间", "2024-05-01 10:20", std::nullopt},
      {"日期", "明天", kDate},
      {"日期时间", "2024-13-01", kDate},
      {"时间", "10:20", std::nullopt},
      {"时间", "25:00", kTime},
      {"货币", "12.50", std::nullopt},
      {"货币", "十元", kMoney},
      {"整数", "12", std::nullopt},
      {"整数", "1.5", kNumber},
      {"浮点", "1.5", kNumber},
      {"浮点", "1.5x", kNumber},
      {"自动", "A1", kNumber},
      {" 整数 ", "x", kNumber},
      {"字符", "任何文字", std::nullopt},
      {"", "x", std::nullopt},
      {"整数", "", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(defaultValueProblem(c.type, c.value), c.problem)
        << (c.type + " " + c.value).toStdString();
}

TEST(DictionaryInputChecks, AMaximumBelowTheMinimumIsReversed) {
  EXPECT_FALSE(isRangeReversed("9", "10"));
  EXPECT_TRUE(isRangeReversed("10", "9"));
  EXPECT_FALSE(isRangeReversed("5", "5"));
  EXPECT_FALSE(isRangeReversed("", ""));
  // -1.5 is above -2 as a number, though as text "-1.5" sorts first; likewise "10" before "9", so
  // the comparison is numeric.
  EXPECT_TRUE(isRangeReversed("-1.5", "-2"));
}

}  // namespace
