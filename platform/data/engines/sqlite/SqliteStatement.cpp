#include "platform/data/engines/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include "platform/data/engines/sqlite/SqliteError.h"
#include "platform/data/engines/sqlite/SqliteValue.h"

namespace qor::data {

namespace {

// Binds one value in its stored form (SqliteValue.h).
struct Binder {
  sqlite3_stmt* statement;
  int index;
  int result = SQLITE_OK;
  void null() { result = sqlite3_bind_null(statement, index); }
  void integer(qint64 value) { result = sqlite3_bind_int64(statement, index, value); }
  void real(double value) { result = sqlite3_bind_double(statement, index, value); }
  void text(const char* utf8, qsizetype length) {
    result = sqlite3_bind_text64(statement, index, utf8, sqlite3_uint64(length), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
  }
  void bytes(const char* data, qsizetype length) {
    result = sqlite3_bind_blob64(statement, index, data, sqlite3_uint64(length), SQLITE_TRANSIENT);
  }
};

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : db_(db) {
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &statement_,
                         nullptr) != SQLITE_OK)
    throw sqliteError(db);
  if (!statement_) throw DataError(QStringLiteral("没有可执行的语句"), DataErrorKind::BadInput);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::bind(const Params& params) {
  for (const auto& [name, value] : params) {
    const int index = sqlite3_bind_parameter_index(statement_, (u':' + name).toUtf8().constData());
    if (index > 0) bindAt(index, value);
  }
}

void SqliteStatement::bindAt(int index, const QVariant& value) {
  Binder binder{statement_, index};
  storeForSqlite(value, binder);
  if (binder.result != SQLITE_OK) throw sqliteError(db_);
}

int SqliteStatement::runWith(const std::vector<QVariant>& values) {
  try {
    for (size_t i = 0; i < values.size(); ++i) bindAt(int(i) + 1, values[i]);
    while (step()) {
    }
  } catch (...) {
    reset();
    throw;
  }
  reset();
  return sqlite3_changes(db_);
}

void SqliteStatement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

bool SqliteStatement::step() {
  switch (sqlite3_step(statement_)) {
    case SQLITE_ROW:
      return true;
    case SQLITE_DONE:
      return false;
    default:
      throw sqliteError(db_);
  }
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(statement_); }

QVariant SqliteStatement::value(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return QVariant::fromValue<qlonglong>(sqlite3_column_int64(statement_, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement_, column);
    case SQLITE_TEXT:
      return QString::fromUtf8(
          reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)),
          sqlite3_column_bytes(statement_, column));
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement_, column)),
                        sqlite3_column_bytes(statement_, column));
    default:
      return {};
  }
}

}  // namespace qor::data
