#pragma once

#include <QStringList>

namespace qor::data {

class Connection;

// What the write-back needs to know about a base table beyond the statement's own fields.
struct TableKeys {
  QStringList primaryKey;     // in key order; empty when the table has none
  QStringList autoIncrement;  // columns the engine numbers itself (server engines)
};

// Read from the engine's catalogue: SQLite "PRAGMA table_info", PostgreSQL
// information_schema, the driver's primary index elsewhere. Throws DataError.
TableKeys readTableKeys(Connection& connection, const QString& table);

}  // namespace qor::data
