#pragma once

#include <QString>

namespace qor::core {

struct AppContext;

// Facts about applications that decide which windows and commands are offered. Database
// errors reach the caller except where noted.

// Some dictionary row of the application has a value list (the value-list window is offered).
bool AppHasValueLists(const AppContext& context, const QString& appTitle);

// Some dictionary row of the application names a look-up table (the code-table window).
bool AppHasCodeTables(const AppContext& context, const QString& appTitle);

// Some application has a reminder date field; false also when the dictionary cannot be read
// (a dictionary rebuilt by its repair statement has no Event column).
bool HasReminderFields(const AppContext& context);

// The number of detail sections of an application (usys_mastdetail rows).
int CountDetails(const AppContext& context, int appId);

// "AppName='A' or AppName='B'" over the titles of the applications the owner owns; empty
// when there are none. Restricts the template lists to the user's applications.
QString GetOwnerAppCondition(const AppContext& context, const QString& owner);

// The spreadsheet template of the current application with the given number; tableId 0 when
// there is none or the registry cannot be read.
struct ExcelTemplate {
  int tableId = 0;
  QString fileName;
  int firstRow = 0;
  QString sheetName;
};
ExcelTemplate GetExcelTemplate(const AppContext& context, int templateId);

}  // namespace qor::core
