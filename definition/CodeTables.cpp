/*
 * Lists the look-up tables named in an application's dictionary rows as code-table pages, one page
 * per row.
 */
#include "definition/CodeTables.h"

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::definition {

QList<CodeTablePage> readCodeTablePages(data::Connection& connection, const QString& appTitle) {
  QList<CodeTablePage> pages;
  core::forEachRow(
      connection,
      core::librarySql(connection, QStringLiteral("Select {FromTable},{EField} from {usys_dict} "
                                                  "where {TableName}=:HostTitle and "
                                                  "{FromTable}<>''")),
      {{QStringLiteral("HostTitle"), appTitle}}, [&pages](const data::Recordset& row) {
        const QString table = row.value(0).toString().trimmed();
        // The query drops only an exactly empty FromTable; a name made only of blanks is dropped
        // here after trimming.
        if (!table.isEmpty()) pages.append({row.value(1).toString().trimmed(), table});
      });
  return pages;
}

}  // namespace qor::definition
