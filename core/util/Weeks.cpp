/*
 * Weeks are counted from the weekday of 1 January: the day of the year plus that weekday plus
 * five, divided by seven, gives the week, and the same sum solved backwards gives the week's
 * Monday, from which the anniversary condition lists the days.
 */
#include "core/util/Weeks.h"

#include <QStringList>
#include <algorithm>

namespace qor::util {

namespace {
constexpr int kDaysAfterFirst = 5;

// Day of the year (1-based, may be below 1) on which the Monday of `week` falls.
int mondayDayOfYear(int year, int week) {
  const int newYearWeekday = QDate(year, 1, 1).dayOfWeek();  // Monday 1 ... Sunday 7
  // Example: 1 January 2025 is a Wednesday (3), so week 1's Monday is day 7−3−5 = −1, that is 30
  // December 2024.
  return week * 7 - newYearWeekday - 5;
}
}  // namespace

WeekRange GetWeekRange(int year, int week) {
  week = std::max(week, 1);
  const QDate newYear(year, 1, 1);
  const QDate monday = newYear.addDays(mondayDayOfYear(year, week) - 1);
  return {week == 1 ? newYear : monday, monday.addDays(6)};
}

int WeekNumberOf(const QDate& date) {
  const int newYearWeekday = QDate(date.year(), 1, 1).dayOfWeek();
  return (date.dayOfYear() + newYearWeekday + 5) / 7;
}

QDate NextDay(const QDate& date) { return date.addDays(1); }

QString GetAnniversaryCondition(const QString& fieldName, int weeksAhead, const QDate& today) {
  const WeekRange week = GetWeekRange(today.year(), WeekNumberOf(today) + weeksAhead);
  QList<QDate> days{week.first};
  // The first day plus five days reaches Saturday in a full week, and week.last then adds Sunday.
  for (int i = 0; i < kDaysAfterFirst; ++i) days << NextDay(days.last());
  days << week.last;

  QStringList terms;
  for (const QDate& day : days) {
    terms << QStringLiteral("(month(%1) =%2 and day(%1)=%3)")
                 .arg(fieldName, QString::number(day.month()), QString::number(day.day()));
  }
  return terms.join(QStringLiteral(" or "));
}

}  // namespace qor::util
