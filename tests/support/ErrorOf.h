#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <ostream>

#include "platform/data/DataError.h"

namespace qor::data {

// Failed expectations name the kind instead of printing its bytes.
inline void PrintTo(DataErrorKind kind, std::ostream* os) {
  static const char* const names[] = {
      "Statement", "MissingObject", "ConnectionLost", "CannotOpen",   "Busy",
      "ReadOnly",  "Constraint",    "RowChanged",     "NotSupported", "BadInput",
      "TooLong",   "MissingTable",  "WrongPassword"};
  *os << names[static_cast<int>(kind)];
}

}  // namespace qor::data

namespace qor::test {

// The data error `action` throws; nullopt when it throws none.
inline std::optional<data::DataError> dataErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const data::DataError& error) {
    return error;
  }
  return std::nullopt;
}

// The message of the data error `action` throws, or "(no error)" when it throws none, so
// a test states the expected failure in one comparison.
inline QString errorOf(const std::function<void()>& action) {
  const auto error = dataErrorOf(action);
  return error ? error->message() : QStringLiteral("(no error)");
}

}  // namespace qor::test
