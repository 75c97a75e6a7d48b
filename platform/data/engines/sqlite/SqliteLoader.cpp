#include "platform/data/engines/sqlite/SqliteLoader.h"

#include <sqlite3.h>

#include "platform/data/engines/sqlite/SqliteStatement.h"

namespace qor::data {

namespace {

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
  SqliteStatement statement(db, sql);
  statement.bind(params);
  sqlite3_stmt* raw = statement.handle();

  LoadedRows rows;
  const int columnCount = statement.columnCount();
  for (int i = 0; i < columnCount; ++i) {
    rows.fields.push_back(describeColumn(db, raw, i));
    rows.columns.emplace_back(ColumnValues::cellTypeFor(rows.fields.back().kind));
  }
  while (statement.step()) {
    for (int i = 0; i < columnCount; ++i) appendCell(raw, i, rows.columns[i]);
    ++rows.rowCount;
  }
  for (int i = 0; i < columnCount; ++i)
    if (rows.fields[i].kind == FieldKind::Unknown)
      rows.fields[i].kind = kindOfFirstValue(rows.columns[i], rows.rowCount);
  return rows;
}

}  // namespace qor::data
