#pragma once

#include <QDate>
#include <QString>

namespace qor::util {

// The week numbering of reminders and the weekly plan: weeks run Monday to Sunday within
// one calendar year, and week 1 is the week that contains 1 January.

struct WeekRange {
  QDate first;  // Monday of the week; 1 January for week 1
  QDate last;   // Sunday of the week, possibly in January of the next year
};

// The days of week `week` of `year`. Weeks below 1 are week 1: the numbering has no week
// before the one that holds 1 January.
WeekRange GetWeekRange(int year, int week);

// The number of the week of date.year() that contains date.
int WeekNumberOf(const QDate& date);

QDate NextDay(const QDate& date);

// The condition that picks anniversaries (month and day) of fieldName falling in the week
// weeksAhead weeks after the one that contains today: one "(month(F) =m and day(F)=d)" term
// for the week's first day, the five days after it and its last day, joined by " or ".
QString GetAnniversaryCondition(const QString& fieldName, int weeksAhead,
                                const QDate& today = QDate::currentDate());

}  // namespace qor::util
