#pragma once

#include <QDate>
#include <QList>

namespace qor::collab {

// The weeks of the reminders and the weekly plan, numbered within one year as the week
// arithmetic of core/util/Weeks does (week 1 holds 1 January), each shown as its whole
// Monday to Sunday: week 1 may begin in December and the year's last week end in January,
// so consecutive weeks leave no day out.

// Monday to Sunday of the week.
QList<QDate> weekDays(int year, int week);

// The number of weeks that hold days of the year (53 or 54).
int weeksInYear(int year);

// "(month(F) =m and day(F)=d)" for each day, joined by " or ": the anniversaries of the
// days. `quotedField` is an identifier already quoted; the rest are numbers.
QString anniversaryCondition(const QString& quotedField, const QList<QDate>& days);

}  // namespace qor::collab
