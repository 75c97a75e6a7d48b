#include <gtest/gtest.h>

#include "core/util/Weeks.h"

using namespace qor::util;

namespace {
QDate d(int y, int m, int day) { return QDate(y, m, day); }
}  // namespace

TEST(Weeks, RangesOfTheNumbering) {
  const struct {
    int year, week;
    QDate first, last;
  } cases[] = {
      // 2024 starts on a Monday: week 1 is a whole week
      {2024, 1, d(2024, 1, 1), d(2024, 1, 7)},
      {2024, 2, d(2024, 1, 8), d(2024, 1, 14)},
      // 2025 starts on a Wednesday: week 1 runs from 1 January to the first Sunday
      {2025, 1, d(2025, 1, 1), d(2025, 1, 5)},
      {2025, 2, d(2025, 1, 6), d(2025, 1, 12)},
      {2025, 0, d(2025, 1, 1), d(2025, 1, 5)},  // no week before week 1
      // 2023 starts on a Sunday: week 1 is that one day
      {2023, 1, d(2023, 1, 1), d(2023, 1, 1)},
      {2023, 2, d(2023, 1, 2), d(2023, 1, 8)},
      // the last week may end in January of the next year
      {2025, 53, d(2025, 12, 29), d(2026, 1, 4)},
  };
  for (const auto& c : cases) {
    const WeekRange range = GetWeekRange(c.year, c.week);
    EXPECT_EQ(range.first, c.first) << c.year << " week " << c.week;
    EXPECT_EQ(range.last, c.last) << c.year << " week " << c.week;
  }
}

TEST(Weeks, NumberOfTheWeekHoldingADate) {
  const struct {
    QDate date;
    int week;
  } cases[] = {{d(2025, 1, 1), 1}, {d(2025, 1, 5), 1}, {d(2025, 1, 6), 2},
               {d(2023, 1, 1), 1}, {d(2023, 1, 2), 2}, {d(2024, 12, 31), 53}};
  for (const auto& c : cases) {
    EXPECT_EQ(WeekNumberOf(c.date), c.week) << c.date.toString(Qt::ISODate).toStdString();
    const WeekRange range = GetWeekRange(c.date.year(), c.week);
    EXPECT_TRUE(range.first <= c.date && c.date <= range.last);
  }
}

TEST(Weeks, NextDayRollsOver) {
  EXPECT_EQ(NextDay(d(2024, 2, 28)), d(2024, 2, 29));
  EXPECT_EQ(NextDay(d(2023, 2, 28)), d(2023, 3, 1));
  EXPECT_EQ(NextDay(d(2025, 12, 31)), d(2026, 1, 1));
}

TEST(Weeks, AnniversaryConditionCoversTheSevenDaySlots) {
  const QDate wednesday(2025, 3, 5);  // week 10: 3 to 9 March
  EXPECT_EQ(
      GetAnniversaryCondition("Birthday", 0, wednesday),
      "(month(Birthday) =3 and day(Birthday)=3) or (month(Birthday) =3 and day(Birthday)=4) or "
      "(month(Birthday) =3 and day(Birthday)=5) or (month(Birthday) =3 and day(Birthday)=6) or "
      "(month(Birthday) =3 and day(Birthday)=7) or (month(Birthday) =3 and day(Birthday)=8) or "
      "(month(Birthday) =3 and day(Birthday)=9)");
  // Next week crosses into April; the last term is the week's Sunday.
  const QString next = GetAnniversaryCondition("F", 1, QDate(2025, 3, 27));
  EXPECT_TRUE(next.startsWith("(month(F) =3 and day(F)=31) or (month(F) =4 and day(F)=1) or "));
  EXPECT_TRUE(next.endsWith(" or (month(F) =4 and day(F)=6)"));
}

TEST(Weeks, AnniversaryConditionOfTheFirstWeek) {
  // Week 1 of 2025 begins on Wednesday 1 January: the slots are 1 January, the five days
  // after it and the week's Sunday, 5 January.
  const QString condition = GetAnniversaryCondition("F", 0, QDate(2025, 1, 3));
  EXPECT_TRUE(condition.startsWith("(month(F) =1 and day(F)=1) or (month(F) =1 and day(F)=2) or "));
  EXPECT_TRUE(condition.contains("(month(F) =1 and day(F)=6) or (month(F) =1 and day(F)=5)"));
  EXPECT_EQ(condition.count(" or "), 6);
  // Last week, seen from week 1, stays in the current year.
  EXPECT_EQ(GetAnniversaryCondition("F", -1, QDate(2025, 1, 3)), condition);
}
