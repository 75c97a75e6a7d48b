#pragma once

#include <QString>

#include "platform/data/DataError.h"

struct sqlite3;

namespace qor::data {

// The failure SQLite reported last on the connection, with its kind decided by the
// extended result code (a busy file, a read-only library, a damaged or foreign file, a
// constraint with the rule it broke and the column it names, a missing table or column).
// The native code is the extended result code.
DataError sqliteError(sqlite3* db);
DataError sqliteError(int extendedCode, const QString& engineText);

}  // namespace qor::data
