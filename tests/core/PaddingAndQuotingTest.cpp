/*
 * Checks padding text to a width with leading zeros or trailing blanks, leaving longer text as is,
 * and doubling quotes for SQL text.
 */
#include <gtest/gtest.h>

#include "core/util/PaddingAndQuoting.h"

using namespace qor::util;

TEST(PaddingAndQuoting, PadsToWidthAndLeavesLongerText) {
  EXPECT_EQ(PadLeftZeros("42", 5), QStringLiteral("00042"));
  EXPECT_EQ(PadLeftZeros("12345", 3), QStringLiteral("12345"));
  EXPECT_EQ(PadRightBlanks("张三", 6), QStringLiteral("张三    "));
  EXPECT_EQ(PadRightBlanks("abcdefghijklmnopq", 16), QStringLiteral("abcdefghijklmnopq"));
}

TEST(PaddingAndQuoting, DoublesQuotes) {
  EXPECT_EQ(QuoteSqlText("O'Brien's"), QStringLiteral("O''Brien''s"));
  EXPECT_EQ(QuoteSqlText("plain"), QStringLiteral("plain"));
}
