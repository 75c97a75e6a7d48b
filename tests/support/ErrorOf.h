#pragma once

#include <QString>
#include <functional>

#include "platform/data/DataError.h"

namespace qor::test {

// The message of the data error `action` throws, or "(no error)" when it throws none, so
// a test states the expected failure in one comparison.
inline QString errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const data::DataError& error) {
    return error.message();
  }
  return QStringLiteral("(no error)");
}

}  // namespace qor::test
