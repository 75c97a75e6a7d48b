#pragma once

#include "platform/data/DataError.h"

namespace qor::core {

// The statement of the creation script that the engine rejected; the rest of the script
// was not run. message() is the engine's own text.
class CreationScriptError : public data::DataError {
 public:
  CreationScriptError(const data::DataError& cause, QString tableName, QString statement);

  QString tableName() const { return tableName_; }
  QString statement() const { return statement_; }

 private:
  QString tableName_;
  QString statement_;
};

}  // namespace qor::core
