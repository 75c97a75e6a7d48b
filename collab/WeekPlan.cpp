/*
 * Reads and writes the weekly plan table, one row per date keyed by the date column. readDayPlan
 * fills one day. saveWeekPlan writes a list of days in one transaction, deleting blank days and
 * upserting the rest. weekPlanTitle builds the heading over a week's days.
 */
#include "collab/WeekPlan.h"

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"

namespace qor::collab {

namespace {

QString planSql(const data::Connection& connection, const QString& statement) {
  return core::librarySql(connection, statement);
}

data::Params dateParam(const QDate& date) { return {{QStringLiteral("HostDate"), date}}; }

}  // namespace

DayPlan readDayPlan(data::Connection& connection, const QDate& date) {
  DayPlan plan{date, {}, {}};
  const auto rows = data::openRecordset(
      connection,
      planSql(connection, QStringLiteral("select * from {一周工作安排} where {日期}=:HostDate")),
      dateParam(date));
  // Zero rows or several rows for the date both leave the notes blank.
  if (rows->recordCount() == 1) {
    plan.morning = rows->value(QStringLiteral("上午")).toString();
    plan.afternoon = rows->value(QStringLiteral("下午")).toString();
  }
  return plan;
}

void saveWeekPlan(data::Connection& connection, const QList<DayPlan>& days) {
  const QString remove =
      planSql(connection, QStringLiteral("delete from {一周工作安排} where {日期}=:HostDate"));
  const QString update = planSql(
      connection,
      QStringLiteral(
          "update {一周工作安排} set {上午}=:Morning, {下午}=:Afternoon where {日期}=:HostDate"));
  const QString insert =
      planSql(connection, QStringLiteral("insert into {一周工作安排} ({日期},{上午},{下午}) values "
                                         "(:HostDate,:Morning,:Afternoon)"));
  data::TransactionGuard transaction(connection);
  for (const DayPlan& day : days) {
    // A blank day keeps no row, so its row is deleted instead of being stored empty.
    if (day.isBlank()) {
      connection.exec(remove, dateParam(day.date));
      continue;
    }
    data::Params values = dateParam(day.date);
    values << qMakePair(QStringLiteral("Morning"), QVariant(day.morning))
           << qMakePair(QStringLiteral("Afternoon"), QVariant(day.afternoon));
    // exec's result is taken as the number of rows changed: 0 means the date had no row, so the
    // insert adds one.
    if (connection.exec(update, values) == 0) connection.exec(insert, values);
  }
  transaction.commit();
}

QString weekPlanTitle(int year, int week, const QList<QDate>& days, int shownDays) {
  const auto monthDay = [](const QDate& day) { return day.toString(QStringLiteral("MM月dd日")); };
  // shownDays must lie between 1 and the number of days. For example, 2026, week 51, a Monday of
  // 12-14 and shownDays 5 end at days.at(4), 12-18, giving "(12月14日-12月18日)".
  return QString::number(year) + QStringLiteral("年第") + QString::number(week) +
         QStringLiteral("周一周工作安排(") + monthDay(days.first()) + QLatin1Char('-') +
         monthDay(days.at(shownDays - 1)) + QLatin1Char(')');
}

}  // namespace qor::collab
