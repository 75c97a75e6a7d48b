#include "core/library/ServerLibraryTables.h"

#include "core/schema/CreationScript.h"
#include "core/schema/CreationScriptError.h"
#include "core/schema/SystemTableCreator.h"
#include "core/schema/TableStatement.h"
#include "platform/data/Connection.h"

namespace qor::core {

namespace {

// The script stopped because the table it was creating is there already.
bool stoppedAtExistingTable(const data::Connection& connection, const CreationScriptError& error) {
  const TableLayout* table = creationScriptTable(error.tableName());
  return table && error.statement() == createTableStatement(*table, connection.dialect()) &&
         connection.tableExists(error.tableName());
}

}  // namespace

void createServerLibraryTables(data::Connection& connection) {
  try {
    createSystemTables(connection);
  } catch (const CreationScriptError& error) {
    if (!stoppedAtExistingTable(connection, error)) throw;
  }
}

}  // namespace qor::core
