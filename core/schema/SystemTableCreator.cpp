#include "core/schema/SystemTableCreator.h"

#include "core/schema/CreationScript.h"
#include "core/schema/CreationScriptError.h"
#include "core/schema/TableStatement.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/TransactionGuard.h"

namespace qor::core {

namespace {

void run(data::Connection& connection, const QString& table, const QString& sql,
         const data::Params& params = {}) {
  try {
    connection.exec(sql, params);
  } catch (const data::DataError& error) {
    throw CreationScriptError(error, table, sql);
  }
}

}  // namespace

void createSystemTables(data::Connection& connection) {
  data::TransactionGuard transaction(connection);
  connection.installServerFunctions();
  const data::Dialect& dialect = connection.dialect();
  for (const TableLayout& table : creationScriptTables()) {
    run(connection, table.name, createTableStatement(table, dialect));
    if (table.name == QLatin1String("usys_Users"))
      run(connection, table.name, insertUserStatement(table.name, dialect),
          insertUserParams(creationSeedUser()));
  }
  transaction.commit();
}

}  // namespace qor::core
