#pragma once

#include <QString>

#include "platform/data/DataError.h"

namespace qor::data {

// A PostgreSQL failure with its kind decided by the SQLSTATE (the native code), or lost
// when the client found the connection gone, whatever the server said last. A constraint
// failure carries the rule its SQLSTATE names and `column`, the column the server's
// diagnostics point at.
enum class PostgresLink { Up, Gone };
DataError postgresError(const QString& sqlState, const QString& engineText, PostgresLink link,
                        const QString& column = {});

}  // namespace qor::data
