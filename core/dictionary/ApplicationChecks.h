#pragma once

#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::core {

// Facts about applications that decide which windows and commands are offered. Database
// errors reach the caller except where noted.

// Some dictionary row of the application has a value list (the value-list window is offered).
bool AppHasValueLists(data::Connection& connection, const QString& appTitle);

// Some dictionary row of the application names a look-up table (the code-table window).
bool AppHasCodeTables(data::Connection& connection, const QString& appTitle);

// Some application has a reminder date field; false when the dictionary has no Event column
// (one rebuilt by its repair statement), which the catalogue tells.
bool HasReminderFields(data::Connection& connection);

// The number of detail sections of an application (usys_mastdetail rows).
int CountDetails(data::Connection& connection, int appId);

// "AppName='A' or AppName='B'" over the titles of the applications the owner owns; empty
// when there are none. Restricts the template lists to the user's applications.
QString GetOwnerAppCondition(data::Connection& connection, const QString& owner);

// The spreadsheet template of the application with the given number; tableId 0 when
// there is none or the library has no template table.
struct ExcelTemplate {
  int tableId = 0;
  QString fileName;
  int firstRow = 0;
  QString sheetName;
};
ExcelTemplate GetExcelTemplate(data::Connection& connection, const QString& appTitle,
                               int templateId);

}  // namespace qor::core
