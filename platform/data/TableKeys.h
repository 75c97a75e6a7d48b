#pragma once

#include <QStringList>

namespace qor::data {

// What the write-back and the dictionary need to know about a base table beyond the
// statement's own fields.
struct TableKeys {
  QStringList primaryKey;     // in key order; empty when the table has none
  QStringList autoIncrement;  // columns the engine numbers itself (server engines)
  QStringList notNull;        // columns declared NOT NULL (where the engine tells)
};

}  // namespace qor::data
