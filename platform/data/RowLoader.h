#pragma once

#include <QString>

#include "platform/data/LoadedRows.h"
#include "platform/data/Params.h"

namespace qor::data {

class Connection;

// Runs a statement that returns rows and loads them all: through the sqlite3 C API on
// SQLite, through QSqlQuery elsewhere. Throws DataError with the engine's text.
LoadedRows loadRows(const Connection& connection, const QString& sql, const Params& params);

}  // namespace qor::data
