#pragma once

#include <QString>

#include "platform/data/DataError.h"

namespace qor::data {

// An ODBC failure with its kind decided by the SQLSTATE the driver reported (the native
// code): 08xxx lost link, 23xxx constraint, 42S02/42S22 missing table or column, ... (ODBC 2
// drivers' S0002/S0022/S1T00 alike).
DataError odbcError(const QString& sqlState, const QString& engineText);

}  // namespace qor::data
