#include "platform/data/engines/sqlite/SqliteLoader.h"

#include "platform/data/RowBatch.h"
#include "platform/data/engines/sqlite/SqliteRowStream.h"

namespace qor::data {

namespace {

constexpr int kRowsPerBatch = 16384;

}  // namespace

LoadedRows loadWithSqlite(sqlite3* db, const QString& sql, const Params& params) {
  SqliteRowStream stream(db, SqliteRowStream::Handle::Borrowed, sql, params);
  LoadedRows rows;
  rows.fields = stream.fields();
  for (const Field& field : rows.fields)
    rows.columns.emplace_back(ColumnValues::cellTypeFor(field.kind));
  RowBatch batch(static_cast<int>(rows.fields.size()));
  bool more = true;
  while (more) {
    batch.clear();
    more = stream.read(batch, kRowsPerBatch);
    batch.appendTo(rows.columns);
    rows.rowCount += batch.rowCount();
  }
  settleUnknownKinds(rows.fields, rows.columns, 0);
  return rows;
}

}  // namespace qor::data
