#include "platform/data/engines/sqlite/SqliteLoader.h"

#include <sqlite3.h>

#include <memory>

#include "platform/data/DataError.h"
#include "platform/data/BoundValue.h"

namespace qor::data {

namespace {

struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

[[noreturn]] void fail(sqlite3* db) { throw DataError(QString::fromUtf8(sqlite3_errmsg(db))); }

void bindParameter(sqlite3* db, sqlite3_stmt* statement, int index, const QVariant& given) {
  const QVariant value = boundValue(Engine::SQLite, given);
  int rc = SQLITE_OK;
  switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType:
      rc = sqlite3_bind_null(statement, index);
      break;
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
      rc = sqlite3_bind_int64(statement, index, value.toLongLong());
      break;
    case QMetaType::Double: case QMetaType::Float:
      rc = sqlite3_bind_double(statement, index, value.toDouble());
      break;
    case QMetaType::QByteArray: {
      const QByteArray bytes = value.toByteArray();
      rc = sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const QByteArray text = value.toString().toUtf8();
      rc = sqlite3_bind_text64(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
      break;
    }
  }
  if (rc != SQLITE_OK) fail(db);
}

void bindParameters(sqlite3* db, sqlite3_stmt* statement, const Params& params) {
  for (const auto& [name, value] : params) {
    const int index = sqlite3_bind_parameter_index(statement, (u':' + name).toUtf8().constData());
    if (index > 0) bindParameter(db, statement, index, value);
  }
}

// The field of result column i from its declared type and, for a table column, whether
// it is an auto-number key and may not be null.
Field describeColumn(sqlite3* db, sqlite3_stmt* statement, int i) {
  Field field;
  field.name = QString::fromUtf8(sqlite3_column_name(statement, i));
  const char* declared = sqlite3_column_decltype(statement, i);
  const char* table = sqlite3_column_table_name(statement, i);
  const char* origin = sqlite3_column_origin_name(statement, i);
  int notNull = 0, primaryKey = 0, autoIncrement = 0;
  if (table && origin)
    sqlite3_table_column_metadata(db, sqlite3_column_database_name(statement, i), table, origin,
                                  nullptr, nullptr, &notNull, &primaryKey, &autoIncrement);
  if (declared) {
    const QString type = QString::fromUtf8(declared);
    field.kind = fieldKindFromDeclaredType(type, autoIncrement != 0);
    field.size = declaredSize(type);
    field.scale = declaredScale(type);
  }
  field.required = notNull != 0 && !autoIncrement;
  field.readOnly = field.kind == FieldKind::AutoInc;
  return field;
}

void appendCell(sqlite3_stmt* statement, int i, ColumnValues& column) {
  switch (sqlite3_column_type(statement, i)) {
    case SQLITE_INTEGER:
      column.appendInteger(sqlite3_column_int64(statement, i));
      break;
    case SQLITE_FLOAT:
      column.appendReal(sqlite3_column_double(statement, i));
      break;
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
      column.appendUtf8(text, sqlite3_column_bytes(statement, i));
      break;
    }
    case SQLITE_BLOB: {
      const void* data = sqlite3_column_blob(statement, i);
      column.appendBytes(data, sqlite3_column_bytes(statement, i));
      break;
    }
    default:
      column.appendNull();
      break;
  }
}

// A column without a declared type (an expression) takes the kind of its first value.
FieldKind kindOfFirstValue(const ColumnValues& column, int rowCount) {
  for (int row = 0; row < rowCount; ++row) {
    if (column.isNull(row)) continue;
    switch (column.value(row).typeId()) {
      case QMetaType::LongLong: return FieldKind::Integer;
      case QMetaType::Double: return FieldKind::Float;
      case QMetaType::QByteArray: return FieldKind::Blob;
      default: return FieldKind::String;
    }
  }
  return FieldKind::Unknown;
}

}  // namespace

LoadedRows loadWithSqlite(sqlite3* db, const QString& sql, const Params& params) {
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &raw, nullptr) != SQLITE_OK)
    fail(db);
  if (!raw) throw DataError(QStringLiteral("没有可执行的语句"));
  Statement statement(raw);
  bindParameters(db, raw, params);

  LoadedRows rows;
  const int columnCount = sqlite3_column_count(raw);
  for (int i = 0; i < columnCount; ++i) {
    rows.fields.push_back(describeColumn(db, raw, i));
    rows.columns.emplace_back(ColumnValues::cellTypeFor(rows.fields.back().kind));
  }
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    for (int i = 0; i < columnCount; ++i) appendCell(raw, i, rows.columns[i]);
    ++rows.rowCount;
  }
  if (rc != SQLITE_DONE) fail(db);
  for (int i = 0; i < columnCount; ++i)
    if (rows.fields[i].kind == FieldKind::Unknown)
      rows.fields[i].kind = kindOfFirstValue(rows.columns[i], rows.rowCount);
  return rows;
}

}  // namespace qor::data
