/*
 * Finds an application's main table and its field list by title, through the library's name
 * mapping.
 */
#include "definition/ApplicationMainTable.h"

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"

namespace qor::definition {

bool ApplicationMainTable::mentions(const QString& field) const {
  const QString list = fieldList.trimmed();
  // Example: the list "UserID,Name" mentions both "userid" and "ID", because any substring counts.
  return list.isEmpty() || list.toUpper().contains(field.toUpper());
}

std::optional<ApplicationMainTable> applicationMainTable(data::Connection& connection,
                                                         const QString& appTitle) {
  const auto row = core::firstRow(
      connection,
      core::librarySql(connection,
                       QStringLiteral("Select {FirstFieldList},{FirstTable} from {usys_system} "
                                      "where {AppTitle}=:TableName and {FirstTable}<>''")),
      {{QStringLiteral("TableName"), appTitle}});
  // The SQL excludes only an exactly empty FirstTable, so a name made only of blanks is caught
  // here after trimming.
  if (!row || row->at(1).toString().trimmed().isEmpty()) return std::nullopt;
  return ApplicationMainTable{row->at(1).toString().trimmed(), row->at(0).toString()};
}

}  // namespace qor::definition
