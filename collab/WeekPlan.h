#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::collab {

// The weekly plan table: one row per date with the morning and afternoon notes. The library
// holds it; the system reads and writes its rows but never makes it.
inline const QString kWeekPlanTable = QStringLiteral("一周工作安排");

struct DayPlan {
  QDate date;
  QString morning;
  QString afternoon;
  // Both notes blank: the day has no row.
  bool isBlank() const { return morning.trimmed().isEmpty() && afternoon.trimmed().isEmpty(); }
};

// The notes of the day; blank unless exactly one row holds the date.
DayPlan readDayPlan(data::Connection& connection, const QDate& date);

// Stores the days in one transaction: a blank day's row is deleted, every other day's row
// written (inserted when the date has none).
void saveWeekPlan(data::Connection& connection, const QList<DayPlan>& days);

// "2026年第51周一周工作安排(12月14日-12月18日)": week `week` of `year` with its `days`, up
// to the last shown day.
QString weekPlanTitle(int year, int week, const QList<QDate>& days, int shownDays);

}  // namespace qor::collab
