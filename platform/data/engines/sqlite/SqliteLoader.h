#pragma once

#include <QString>

#include "platform/data/LoadedRows.h"
#include "platform/data/Params.h"

struct sqlite3;

namespace qor::data {

// Runs a statement through the sqlite3 C API and loads every row into typed column
// storage; the field kinds come from the declared column types. Throws DataError with
// SQLite's own text, classified.
LoadedRows loadWithSqlite(sqlite3* db, const QString& sql, const Params& params);

}  // namespace qor::data
