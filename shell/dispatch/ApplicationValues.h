#pragma once

#include <QString>
#include <QStringList>

namespace qor::core {
struct CurrentApp;
struct UserState;
}  // namespace qor::core
namespace qor::data {
class Connection;
}
namespace qor::settings {
class IniFile;
}

namespace qor::shell {

struct ApplicationRow;

// field='group' for department users (levels 2 and 3) when the main table has the
// department column, else empty. The group is quoted as a text literal with its quotes
// doubled, which both SQL and the record filter language read back as written.
QString departmentCondition(data::Connection& connection, const core::UserState& user,
                            const QString& mainTable, const QString& deptField);

// The lines of GroupText go to the settings section named after the application: ClassField,
// ClassField1, ClassField2 and ClassDisplay=1. Nothing is written for an empty text.
// Returns the grouping fields.
QStringList writeGrouping(settings::IniFile& settings, const QString& title,
                          const QString& groupText);

// Fills the current-application values from the application's row: number, tables, pages,
// hints, post statement, filters and grouping (written to the settings file).
void takeApplication(core::CurrentApp& app, const ApplicationRow& row, data::Connection& connection,
                     const core::UserState& user, settings::IniFile& settings);

}  // namespace qor::shell
