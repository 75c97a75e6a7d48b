#pragma once

#include <type_traits>

#include "platform/data/DataError.h"

namespace qor::core {

// The engine refused a statement whose text comes from the library's users (a post
// statement, a look-up condition): its wording, a name in it or a rule of the data. The
// connection and the file are fine, unlike a lost server or a locked file.
inline bool refusedStatement(const data::DataError& error) {
  using Kind = data::DataErrorKind;
  return error.is(Kind::Statement) || error.is(Kind::MissingObject) ||
         error.is(Kind::MissingTable) || error.is(Kind::Constraint) || error.is(Kind::BadInput);
}

// The look-up's result, or the fallback when it names a table or column the library does
// not have; every other failure reaches the caller as what it is.
template <typename LookUp, typename Result = std::invoke_result_t<LookUp>>
Result unlessMissing(LookUp&& lookUp, Result fallback) {
  try {
    return lookUp();
  } catch (const data::DataError& error) {
    if (!error.is(data::DataErrorKind::MissingObject) &&
        !error.is(data::DataErrorKind::MissingTable))
      throw;
    return fallback;
  }
}

}  // namespace qor::core
