#include "platform/data/engines/EngineDriver.h"

#include <algorithm>
#include <array>

#include "platform/data/engines/BasicDriver.h"
#include "platform/data/engines/postgres/PostgresConnection.h"
#include "platform/data/engines/postgres/PostgresDialect.h"
#include "platform/data/engines/sqlite/SqliteConnection.h"
#include "platform/data/engines/sqlite/SqliteDialect.h"
#include "platform/data/engines/sqlserver/SqlServerConnection.h"
#include "platform/data/engines/sqlserver/SqlServerDialect.h"

namespace qor::data {

EngineDriver::~EngineDriver() = default;

// Foreign sources (Access, dBase, workbooks, ODBC) join this list as their drivers arrive.
const EngineDriver* EngineDriver::find(Engine engine) {
  static const BasicDriver<Engine::SQLite, LibraryPlace::File, SqliteDialect, SqliteConnection>
      sqlite;
  static const BasicDriver<Engine::PostgreSQL, LibraryPlace::Server, PostgresDialect,
                           PostgresConnection> postgres;
  static const BasicDriver<Engine::SqlServer, LibraryPlace::Server, SqlServerDialect,
                           SqlServerConnection> sqlServer;
  static const std::array<const EngineDriver*, 3> drivers = {&sqlite, &postgres, &sqlServer};
  const auto found = std::find_if(drivers.begin(), drivers.end(),
                                  [engine](const EngineDriver* d) { return d->engine() == engine; });
  return found == drivers.end() ? nullptr : *found;
}

}  // namespace qor::data
