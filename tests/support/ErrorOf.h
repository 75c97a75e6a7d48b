#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/data/DataError.h"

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
