#include <gtest/gtest.h>

#include "core/util/ChineseNumerals.h"

using namespace qor::util;

TEST(ChineseNumerals, NumbersUpToNinetyNine) {
  const struct {
    int n;
    const char16_t* text;
  } cases[] = {{0, u"〇"},    {7, u"七"},      {10, u"十"},   {12, u"十二"},  {19, u"十九"},
               {20, u"二十"}, {31, u"三十一"}, {40, u"四十"}, {99, u"九十九"}};
  for (const auto& c : cases) EXPECT_EQ(ChineseNumber(c.n), QString::fromUtf16(c.text)) << c.n;
}

TEST(ChineseNumerals, DigitsOneByOne) {
  EXPECT_EQ(ChineseDigits(2006), QStringLiteral("二〇〇六"));
  EXPECT_EQ(ChineseDigits(0), QStringLiteral("〇"));
  EXPECT_EQ(ChineseDigits(1980), QStringLiteral("一九八〇"));
  EXPECT_EQ(ChineseNumber(100), QStringLiteral("一〇〇"));  // beyond the word forms
}

TEST(ChineseNumerals, Dates) {
  EXPECT_EQ(ChineseDate("2006-05-01"), QStringLiteral("二〇〇六年五月一日"));
  EXPECT_EQ(ChineseDate("2010-10-20"), QStringLiteral("二〇一〇年十月二十日"));
  EXPECT_EQ(ChineseDate("1999-12-31"), QStringLiteral("一九九九年十二月三十一日"));
  EXPECT_EQ(ChineseDate("2006-5-1"), QString());
  EXPECT_EQ(ChineseDate("abc"), QString());
}
