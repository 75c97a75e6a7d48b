#pragma once

#include <QString>

#include "platform/data/DataError.h"

namespace qor::data {

// A PostgreSQL failure with its kind decided by the SQLSTATE (the native code), or lost
// when the client found the connection gone, whatever the server said last.
enum class PostgresLink { Up, Gone };
DataError postgresError(const QString& sqlState, const QString& engineText, PostgresLink link);

}  // namespace qor::data
