#include "platform/data/engines/sqlite/SqliteRowStream.h"

#include <sqlite3.h>

#include "platform/data/RowBatch.h"
#include "platform/data/engines/sqlite/SqliteStatement.h"

namespace qor::data {

namespace {

// The field of result column i from its declared type and, for a table column, whether
// it is an auto-number key and may not be null.
Field describeColumn(sqlite3* db, sqlite3_stmt* statement, int i) {
  const QString name = QString::fromUtf8(sqlite3_column_name(statement, i));
  const char* declared = sqlite3_column_decltype(statement, i);
  const char* table = sqlite3_column_table_name(statement, i);
  const char* origin = sqlite3_column_origin_name(statement, i);
  int notNull = 0, primaryKey = 0, autoIncrement = 0;
  if (table && origin)
    sqlite3_table_column_metadata(db, sqlite3_column_database_name(statement, i), table, origin,
                                  nullptr, nullptr, &notNull, &primaryKey, &autoIncrement);
  Field field;
  field.name = name;  // an expression without a declared type: its kind is settled from its values
  if (declared) field = declaredField(name, QString::fromUtf8(declared), autoIncrement != 0);
  field.required = notNull != 0 && !autoIncrement;
  return field;
}

void addCell(sqlite3_stmt* statement, int i, RowBatch& batch) {
  switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
      batch.addInteger(sqlite3_column_int64(statement, i));
      break;
    case SQLITE_FLOAT:
      batch.addReal(sqlite3_column_double(statement, i));
      break;
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
      batch.addText(text, sqlite3_column_bytes(statement, i));
      break;
    }
    case SQLITE_BLOB: {
      const void* data = sqlite3_column_blob(statement, i);
      batch.addBytes(data, sqlite3_column_bytes(statement, i));
      break;
    }
    default:
      batch.addNull();
      break;
  }
}

}  // namespace

SqliteRowStream::SqliteRowStream(sqlite3* db, Handle handle, const QString& sql,
                                 const Params& params)
    : db_(db), handle_(handle) {
  try {
    statement_ = std::make_unique<SqliteStatement>(db, sql);
    statement_->bind(params);
  } catch (...) {
    statement_.reset();
    if (handle_ == Handle::Owned) sqlite3_close_v2(db_);
    throw;
  }
  for (int i = 0; i < statement_->columnCount(); ++i)
    fields_.push_back(describeColumn(db, statement_->handle(), i));
}

SqliteRowStream::~SqliteRowStream() {
  statement_.reset();
  if (handle_ == Handle::Owned) sqlite3_close_v2(db_);
}

bool SqliteRowStream::read(RowBatch& batch, int maxRows) {
  sqlite3_stmt* raw = statement_->handle();
  const int columnCount = static_cast<int>(fields_.size());
  for (int row = 0; row < maxRows && !exhausted_; ++row) {
    if (!statement_->step()) {
      exhausted_ = true;
      break;
    }
    for (int i = 0; i < columnCount; ++i) addCell(raw, i, batch);
    batch.endRow();
  }
  return !exhausted_;
}

}  // namespace qor::data
