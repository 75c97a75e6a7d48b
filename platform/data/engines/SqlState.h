#pragma once

#include <QString>
#include <initializer_list>

#include "platform/data/DataError.h"

namespace qor::data {

// A SQLSTATE (or its two-character class) and the kind of failure it means.
struct SqlStateKind {
  const char* state;
  DataErrorKind kind;
};

// The kind of the first entry the state matches (whole state first, then class, as
// listed); Statement when none does.
DataErrorKind sqlStateKind(const QString& sqlState, std::initializer_list<SqlStateKind> known);

// A server engine's failure. A lost connection is said in the program's words before the
// server's own, since the server's may be empty or English.
DataError serverError(DataErrorKind kind, const QString& engineText, const QString& sqlState);

}  // namespace qor::data
