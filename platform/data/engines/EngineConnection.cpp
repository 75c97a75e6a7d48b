#include "platform/data/engines/EngineConnection.h"

#include "platform/data/RowStream.h"

namespace qor::data {

EngineConnection::~EngineConnection() = default;

bool EngineConnection::isReadOnly() const { return false; }

bool EngineConnection::isLost() const { return false; }

std::unique_ptr<RowStream> EngineConnection::openRowStream(const QString&, const Params&) {
  return nullptr;
}

void EngineConnection::installServerFunctions() {}

}  // namespace qor::data
