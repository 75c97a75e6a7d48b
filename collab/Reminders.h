#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "platform/data/Params.h"

namespace qor::data {
class Connection;
}
namespace qor::core {
struct UserState;
}

namespace qor::collab {

// A dictionary field marked as a reminder date, with what the reminder needs of its
// application. A field captioned "出生日期" is a birthday, matched by month and day.
struct ReminderDefinition {
  QString appTitle;
  QString table;  // the application's main table; blank gives no reminder tab
  QString field;
  QString caption;
  QString eventName;
  bool birthday = false;
  QString appFilter;  // sFilter as stored
  QString deptField;  // DeptidName, when the library has the column
};

// Every reminder field of the dictionary, in the order the library gives them.
QList<ReminderDefinition> readReminderDefinitions(data::Connection& connection);

// The periods of the reminder window, in the order of its choice.
enum class ReminderPeriod { Today, ThisWeek, LastWeek, NextWeek, ThisMonth, NextMonth, LastMonth };

struct ReminderStatement {
  QString sql;
  data::Params params;
};

// The records of the definition's table falling in the period around `today`, restricted
// as the user's grid window of the application would be: by its filter and the user's
// department. Nothing when the period leaves the current year's weeks (the week before
// week 1 or after the last one).
std::optional<ReminderStatement> reminderStatement(data::Connection& connection,
                                                   const ReminderDefinition& definition,
                                                   ReminderPeriod period,
                                                   const core::UserState& user,
                                                   const QDate& today = QDate::currentDate());

}  // namespace qor::collab
