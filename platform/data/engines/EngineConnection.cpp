#include "platform/data/engines/EngineConnection.h"

namespace qor::data {

EngineConnection::~EngineConnection() = default;

bool EngineConnection::isReadOnly() const { return false; }

bool EngineConnection::isLost() const { return false; }

void EngineConnection::installServerFunctions() {}

}  // namespace qor::data
