/*
 * Builds the statements of the reminder window. readReminderDefinitions reads every dictionary
 * field flagged as an event, together with its application's settings. reminderStatement turns one
 * definition, a period and the user into a select over the application's main table. The period
 * condition comes first, then the application filter, then the department restriction; Conditions
 * gathers each text with its named values and joins them with "and". Birthdays compare month and
 * day only, so a record from any year matches, while other dates compare as date ranges.
 */
#include "collab/Reminders.h"

#include <QStringList>

#include "collab/WeekDays.h"
#include "core/library/UserState.h"
#include "core/records/DepartmentRestriction.h"
#include "core/records/FilterMacros.h"
#include "core/sql/LibrarySql.h"
#include "core/util/Weeks.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"

namespace qor::collab {

namespace {

// A column the row lacks reads as an empty string instead of failing, so libraries without
// DeptidName still give definitions.
QString textOf(const data::Recordset& row, const QString& name) {
  const int field = row.fieldIndex(name);
  return field < 0 ? QString() : row.value(field).toString().trimmed();
}

// A condition and its values, joined with others by "and".
class Conditions {
 public:
  // Parameter names are not checked for clashes; the conditions of one statement use distinct
  // names: a period condition, then HostGroup.
  void add(const QString& text, const data::Params& params = {}) {
    texts_ << text;
    params_ += params;
  }
  // reminderStatement adds the period condition before calling this, so the where clause it builds
  // is never empty.
  ReminderStatement statement(const QString& from) const {
    return {QStringLiteral("select * from ") + from + QStringLiteral("\n where ") +
                texts_.join(QStringLiteral(" and ")),
            params_};
  }

 private:
  QStringList texts_;
  data::Params params_;
};

// The weeks of the numbering lie in the current year: the week before week 1 and the one
// after the year's last week cannot be named.
std::optional<QList<QDate>> periodWeek(const QDate& today, int weeksAhead) {
  // For example, on a day of week 1 LastWeek asks for week 0, and on a day of the year's last week
  // NextWeek asks for one past it; both give nothing.
  const int week = util::WeekNumberOf(today) + weeksAhead;
  if (week < 1 || week > weeksInYear(today.year())) return std::nullopt;
  return weekDays(today.year(), week);
}

// The first day of the month `monthsAhead` months from today's, across years.
QDate monthStart(const QDate& today, int monthsAhead) {
  // Starting from day 1 keeps addMonths from clamping a day such as the 31st. For example,
  // 2024-01-15 with -1 gives 2023-12-01.
  return QDate(today.year(), today.month(), 1).addMonths(monthsAhead);
}

// Runs what the period asks for: `day` for today, `week` or `month` with the number of weeks
// or months from the current one; false when the period cannot be named (a week outside
// the year's numbering, or an unknown period).
template <class Day, class Week, class Month>
bool forPeriod(ReminderPeriod period, Day day, Week week, Month month) {
  switch (period) {
    case ReminderPeriod::Today:
      day();
      return true;
    case ReminderPeriod::ThisWeek:
      return week(0);
    case ReminderPeriod::LastWeek:
      return week(-1);
    case ReminderPeriod::NextWeek:
      return week(1);
    case ReminderPeriod::ThisMonth:
      month(0);
      return true;
    case ReminderPeriod::NextMonth:
      month(1);
      return true;
    case ReminderPeriod::LastMonth:
      month(-1);
      return true;
  }
  // Reached only for a value outside the listed enumerators.
  return false;
}

bool addBirthdayCondition(Conditions& conditions, const data::Dialect& dialect,
                          const QString& field, ReminderPeriod period, const QDate& today) {
  const auto sameDay = [&](const QDate& day) {
    conditions.add(
        dialect.monthOf(field) + QStringLiteral("=:HostMonth and ") + dialect.dayOf(field) +
            QStringLiteral("=:HostDay"),
        {{QStringLiteral("HostMonth"), day.month()}, {QStringLiteral("HostDay"), day.day()}});
  };
  // Compares the month only, taken from the month start so it wraps the year: NextMonth in
  // December asks for month 1.
  const auto sameMonth = [&](int monthsAhead) {
    conditions.add(dialect.monthOf(field) + QStringLiteral("=:HostMonth"),
                   {{QStringLiteral("HostMonth"), monthStart(today, monthsAhead).month()}});
  };
  const auto week = [&](int weeksAhead) {
    const auto days = periodWeek(today, weeksAhead);
    if (!days) return false;
    // Parenthesised because the anniversary terms are joined by "or" while conditions are joined
    // by "and".
    conditions.add(QLatin1Char('(') + anniversaryCondition(field, *days) + QLatin1Char(')'));
    return true;
  };
  // The day case wraps sameDay so it takes no argument, as forPeriod calls it.
  return forPeriod(
      period, [&] { sameDay(today); }, week, sameMonth);
}

bool addDateCondition(Conditions& conditions, const QString& field, ReminderPeriod period,
                      const QDate& today) {
  const auto between = [&](const QDate& first, const QDate& last) {
    conditions.add(field + QStringLiteral(">=:HostD1 and ") + field + QStringLiteral("<=:HostD2"),
                   {{QStringLiteral("HostD1"), first}, {QStringLiteral("HostD2"), last}});
  };
  // A month is every moment from its first day up to the next month's first day.
  const auto month = [&](int monthsAhead) {
    // Half-open, so times during the month's last day are included. For example, ThisMonth on
    // 2024-02-10 gives >= 2024-02-01 and < 2024-03-01.
    conditions.add(field + QStringLiteral(">=:HostD1 and ") + field + QStringLiteral("<:HostD2"),
                   {{QStringLiteral("HostD1"), monthStart(today, monthsAhead)},
                    {QStringLiteral("HostD2"), monthStart(today, monthsAhead + 1)}});
  };
  const auto week = [&](int weeksAhead) {
    const auto days = periodWeek(today, weeksAhead);
    // Monday to Sunday, both ends included; a week outside the numbering adds nothing and reports
    // false.
    if (days) between(days->first(), days->last());
    return days.has_value();
  };
  return forPeriod(
      period,
      [&] {
        // Today means the field equals today's date.
        conditions.add(field + QStringLiteral("=:HostD1"), {{QStringLiteral("HostD1"), today}});
      },
      week, month);
}

}  // namespace

QList<ReminderDefinition> readReminderDefinitions(data::Connection& connection) {
  QList<ReminderDefinition> definitions;
  // Joins each dictionary field to its application's settings row by title, keeping only the
  // fields whose Event flag is set.
  core::forEachRow(
      connection,
      core::librarySql(connection,
                       QStringLiteral("select t1.{EventName},t1.{EField},t1.{CField},t2.* from "
                                      "{usys_dict} t1,{usys_system} t2 \nwhere "
                                      "t2.{AppTitle}=t1.{TableName} and ")) +
          core::flagIsSet(connection, QStringLiteral("Event")),
      {}, [&](const data::Recordset& row) {
        ReminderDefinition definition;
        definition.appTitle = textOf(row, QStringLiteral("AppTitle"));
        definition.table = textOf(row, QStringLiteral("FirstTable"));
        definition.field = textOf(row, QStringLiteral("EField"));
        definition.caption = textOf(row, QStringLiteral("CField"));
        definition.eventName = textOf(row, QStringLiteral("EventName"));
        // The birthday case is chosen by the caption text alone, whatever the field's name.
        definition.birthday = definition.caption == QStringLiteral("出生日期");
        definition.appFilter = textOf(row, QStringLiteral("sFilter"));
        definition.deptField = textOf(row, QStringLiteral("DeptidName"));
        definitions << definition;
      });
  return definitions;
}

std::optional<ReminderStatement> reminderStatement(data::Connection& connection,
                                                   const ReminderDefinition& definition,
                                                   ReminderPeriod period,
                                                   const core::UserState& user,
                                                   const QDate& today) {
  const data::Dialect& dialect = connection.dialect();
  const QString field = dialect.quote(definition.field);
  Conditions conditions;
  const bool formed = definition.birthday
                          ? addBirthdayCondition(conditions, dialect, field, period, today)
                          : addDateCondition(conditions, field, period, today);
  // No statement when the period could not be formed, so no unbounded select is returned.
  if (!formed) return std::nullopt;

  // The expanded application filter is parenthesised so any "or" inside it stays within its own
  // condition.
  if (const QString filter = core::ApplicationFilter(definition.appFilter, user); !filter.isEmpty())
    conditions.add(QLatin1Char('(') + filter + QLatin1Char(')'));
  const core::DepartmentRestriction restriction =
      core::departmentRestriction(connection, user, definition.table, definition.deptField);
  // An empty restriction means the user sees every department's records.
  if (!restriction.isEmpty())
    conditions.add(dialect.quote(restriction.field) + QStringLiteral("=:HostGroup"),
                   {{QStringLiteral("HostGroup"), restriction.group}});
  return conditions.statement(dialect.quote(definition.table));
}

}  // namespace qor::collab
