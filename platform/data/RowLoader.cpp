#include "platform/data/RowLoader.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/QueryLoader.h"
#include "platform/data/engines/sqlite/SqliteLoader.h"

namespace qor::data {

namespace {

sqlite3* sqliteHandle(const Connection& connection) {
  const QVariant handle = connection.database().driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
    throw DataError(QStringLiteral("SQLite driver handle unavailable"));
  return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace

LoadedRows loadRows(const Connection& connection, const QString& sql, const Params& params) {
  if (!connection.isOpen()) throw DataError(QStringLiteral("数据库连接未打开"));
  if (connection.engine() == Engine::SQLite)
    return loadWithSqlite(sqliteHandle(connection), sql, params);
  return loadWithQuery(connection.database(), connection.engine(), sql, params);
}

}  // namespace qor::data
