#include "platform/data/engines/sqlite/SqliteLoader.h"

#include <limits>

#include "platform/data/engines/sqlite/SqliteRowStream.h"

namespace qor::data {

LoadedRows loadWithSqlite(sqlite3* db, const QString& sql, const Params& params) {
  SqliteRowStream stream(db, SqliteRowStream::Handle::Borrowed, sql, params);
  bool more = false;
  return loadRows(stream, std::numeric_limits<int>::max(), more);
}

}  // namespace qor::data
