#include "shell/dispatch/ApplicationValues.h"

#include "core/library/AppContext.h"
#include "core/records/DepartmentRestriction.h"
#include "core/records/FilterMacros.h"
#include "core/sql/LibrarySql.h"
#include "platform/settings/IniFile.h"
#include "shell/dispatch/ApplicationRow.h"

namespace qor::shell {

QString departmentCondition(data::Connection& connection, const core::UserState& user,
                            const QString& mainTable, const QString& deptField) {
  const core::DepartmentRestriction restriction =
      core::departmentRestriction(connection, user, mainTable, deptField);
  if (restriction.isEmpty()) return {};
  return restriction.field + u'=' + core::textLiteral(restriction.group);
}

QStringList writeGrouping(settings::IniFile& settings, const QString& title,
                          const QString& groupText) {
  if (groupText.trimmed().isEmpty()) return {};
  QStringList lines = groupText.trimmed().split(QLatin1Char('\n'));
  for (QString& line : lines) line = line.trimmed();
  const QStringList keys{QStringLiteral("ClassField"), QStringLiteral("ClassField1"),
                         QStringLiteral("ClassField2")};
  for (qsizetype i = 0; i < keys.size() && i < lines.size(); ++i)
    settings.writeString(title, keys[i], lines[i]);
  settings.writeBool(title, QStringLiteral("ClassDisplay"), true);
  return lines;
}

void takeApplication(core::CurrentApp& app, const ApplicationRow& row, data::Connection& connection,
                     const core::UserState& user, settings::IniFile& settings) {
  app.number = row.id;
  app.mainTable = row.mainTable;
  app.fieldList = row.fieldList;
  app.pageCount = row.pageCount;
  app.pageCaption = row.pageCaption;
  app.pageField = row.pageField;
  app.recordHint = row.recordHints.trimmed();
  app.groupHint = row.groupHints.trimmed();
  app.postStatement = row.postStatement;
  app.postMessage = row.postMessage;
  app.queryFields = row.queryFields;
  app.deptField = row.deptField;
  app.baseFilter = core::ApplicationFilter(row.filter, user);
  const QString department = departmentCondition(connection, user, row.mainTable, row.deptField);
  app.statFilter = (app.baseFilter.isEmpty() || department.isEmpty()
                        ? app.baseFilter + department
                        : app.baseFilter + QStringLiteral(" and ") + department)
                       .trimmed();
  app.groupFields = writeGrouping(settings, app.title, row.groupText);
  app.groupShowsCounts = row.groupShowsCounts;
  app.codedGroupField =
      row.groupCoding && (app.groupFields.size() == 1 || app.groupFields.size() == 2)
          ? app.groupFields.first()
          : QString();
  // The records of a data form's node (its grid view too) are added and changed in the form.
  app.formOrGrid = row.flag == QLatin1String("0");
}

}  // namespace qor::shell
