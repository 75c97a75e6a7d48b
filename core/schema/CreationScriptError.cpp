#include "core/schema/CreationScriptError.h"

namespace qor::core {

CreationScriptError::CreationScriptError(const data::DataError& cause, QString tableName,
                                         QString statement)
    : data::DataError(cause.message(), cause.kind(), cause.nativeCode()),
      tableName_(std::move(tableName)),
      statement_(std::move(statement)) {}

}  // namespace qor::core
