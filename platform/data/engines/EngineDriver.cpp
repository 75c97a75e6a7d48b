#include "platform/data/engines/EngineDriver.h"

#include <algorithm>
#include <array>

#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/engines/BasicDriver.h"
#include "platform/data/engines/foreign/FileSources.h"
#include "platform/data/engines/foreign/ForeignConnection.h"
#include "platform/data/engines/odbc/OdbcConnection.h"
#include "platform/data/engines/odbc/OdbcDialect.h"
#include "platform/data/engines/postgres/PostgresConnection.h"
#include "platform/data/engines/postgres/PostgresDialect.h"
#include "platform/data/engines/sqlite/SqliteConnection.h"
#include "platform/data/engines/sqlite/SqliteDialect.h"
#include "platform/data/engines/sqlserver/SqlServerConnection.h"
#include "platform/data/engines/sqlserver/SqlServerDialect.h"

namespace qor::data {

EngineDriver::~EngineDriver() = default;

std::unique_ptr<EngineConnection> EngineDriver::create(const ConnectionString& source) const {
  throw DataError(QStringLiteral("不能在此数据源中新建资源库: %1").arg(source.path()),
                  DataErrorKind::NotSupported);
}

namespace {

// The foreign files are read through SQLite's virtual tables, so they speak its SQL.
template <Engine kEngine, std::unique_ptr<ForeignSource> (*Open)(const ConnectionString&)>
using ForeignDriver =
    BasicDriver<kEngine, LibraryPlace::File, SqliteDialect, ForeignSourceConnection<Open>>;

}  // namespace

const EngineDriver* EngineDriver::find(Engine engine) {
  static const BasicDriver<Engine::SQLite, LibraryPlace::File, SqliteDialect, SqliteConnection>
      sqlite;
  static const BasicDriver<Engine::PostgreSQL, LibraryPlace::Server, PostgresDialect,
                           PostgresConnection>
      postgres;
  static const BasicDriver<Engine::SqlServer, LibraryPlace::Server, SqlServerDialect,
                           SqlServerConnection>
      sqlServer;
  // A DSN is reached by name through the driver manager, not opened as a file here.
  static const BasicDriver<Engine::Odbc, LibraryPlace::Server, OdbcDialect, OdbcConnection> odbc;
  static const ForeignDriver<Engine::Access, openAccessSource> access;
  static const ForeignDriver<Engine::Excel, openWorkbookSource> excel;
  static const ForeignDriver<Engine::DBase, openDbfFolderSource> dBase;
  static const ForeignDriver<Engine::FoxPro, openDbfFolderSource> foxPro;
  static const ForeignDriver<Engine::Paradox, openParadoxFolderSource> paradox;
  static const std::array<const EngineDriver*, 9> drivers = {
      &sqlite, &postgres, &sqlServer, &odbc, &access, &excel, &dBase, &foxPro, &paradox};
  const auto found = std::find_if(drivers.begin(), drivers.end(), [engine](const EngineDriver* d) {
    return d->engine() == engine;
  });
  return found == drivers.end() ? nullptr : *found;
}

const Dialect& dialectOf(Engine engine) {
  if (const EngineDriver* driver = EngineDriver::find(engine)) return driver->dialect();
  throw DataError(QStringLiteral("不支持的数据源: %1").arg(engineName(engine)),
                  DataErrorKind::NotSupported);
}

}  // namespace qor::data
