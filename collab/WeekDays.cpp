/*
 * Maps week numbers from core/util/Weeks to their seven days, and those days to an SQL condition
 * matching their anniversaries in any year.
 */
#include "collab/WeekDays.h"

#include <QStringList>

#include "core/util/Weeks.h"

namespace qor::collab {

QList<QDate> weekDays(int year, int week) {
  const QDate sunday = util::GetWeekRange(year, week).last;
  QList<QDate> days;
  // Counts back from Sunday: day 6 gives Monday and day 0 the Sunday itself, so the list runs
  // Monday to Sunday.
  for (int day = 6; day >= 0; --day) days << sunday.addDays(-day);
  return days;
}

// 31 December lies in the year's last week, so its number is the count of weeks.
int weeksInYear(int year) { return util::WeekNumberOf(QDate(year, 12, 31)); }

QString anniversaryCondition(const QString& quotedField, const QList<QDate>& days) {
  QStringList terms;
  for (const QDate& day : days)
    terms << QStringLiteral("(month(%1) =%2 and day(%1)=%3)")
                 .arg(quotedField, QString::number(day.month()), QString::number(day.day()));
  return terms.join(QStringLiteral(" or "));
}

}  // namespace qor::collab
