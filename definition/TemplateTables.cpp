/*
 * Creates whichever of the four template tables the library lacks: the two Word tables through the
 * table repair, the two Excel tables from their creation-script entries in the connection's
 * dialect.
 */
#include "definition/TemplateTables.h"

#include "core/schema/CreationScript.h"
#include "core/schema/TableRepair.h"
#include "core/schema/TableStatement.h"
#include "platform/data/Connection.h"

namespace qor::definition {

void createMissingTemplateTables(data::Connection& connection) {
  for (const char* table : {"usys_dotab", "usys_dotab1"})
    if (!connection.tableExists(QLatin1String(table)))
      core::repairTable(connection, QLatin1String(table));
  for (const char* table : {"usys_xlstab", "usys_xlstab1"})
    if (!connection.tableExists(QLatin1String(table)))
      connection.exec(core::createTableStatement(*core::creationScriptTable(QLatin1String(table)),
                                                 connection.dialect()));
}

}  // namespace qor::definition
