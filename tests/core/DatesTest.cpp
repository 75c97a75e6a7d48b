#include <gtest/gtest.h>

#include "core/util/Dates.h"

using namespace qor::util;

TEST(Dates, YearsSinceCountsCompletedYears) {
  const QDate today(2025, 6, 15);
  EXPECT_EQ(YearsSince(QDate(1990, 6, 15), today), 35);  // birthday today
  EXPECT_EQ(YearsSince(QDate(1990, 6, 16), today), 34);  // one day ahead
  EXPECT_EQ(YearsSince(QDate(1990, 7, 1), today), 34);
  EXPECT_EQ(YearsSince(QDate(1990, 5, 31), today), 35);
  EXPECT_EQ(YearsSince(QDate(2025, 1, 1), today), 0);
}

TEST(Dates, NormalizeQueryDate) {
  const struct {
    const char* text;
    const char* literal;
  } cases[] = {
      {"2006", "1/1/2006"},       {"2006-05", "5/1/2006"},    {"2006-5", "5/1/2006"},
      {"2006-05-01", "5/1/2006"}, {"2006-5-1", "5/1/2006"},   {"2020-12-31", "12/31/2020"},
      {"2025-03-04", "3/4/1925"}, {"2021", "1/1/1921"},       {"", "01/01/00"},
      {"abcd", "01/01/00"},       {"2006-13-01", "01/01/00"}, {"2006-02-30", "01/01/00"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeQueryDate(c.text), QString(c.literal)) << c.text;
}
