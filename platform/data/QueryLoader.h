#pragma once

#include <QString>

#include "platform/data/Engine.h"
#include "platform/data/LoadedRows.h"
#include "platform/data/Params.h"

class QSqlDatabase;

namespace qor::data {

// Runs a statement through QSqlQuery (forward only) and loads every row: the loader of the
// server engines. Field kinds come from the driver's column types. Throws DataError with
// the engine's text.
LoadedRows loadWithQuery(const QSqlDatabase& db, Engine engine, const QString& sql,
                         const Params& params);

}  // namespace qor::data
