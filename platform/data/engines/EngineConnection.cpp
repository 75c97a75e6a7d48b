#include "platform/data/engines/EngineConnection.h"

#include "platform/data/PreparedStatement.h"
#include "platform/data/RowStream.h"

namespace qor::data {

EngineConnection::~EngineConnection() = default;

PreparedStatement::~PreparedStatement() = default;

bool EngineConnection::isReadOnly() const { return false; }

bool EngineConnection::makesTables() const { return !isReadOnly(); }

bool EngineConnection::isLost() const { return false; }

std::unique_ptr<RowStream> EngineConnection::openRowStream(const QString&, const Params&) {
  return nullptr;
}

std::unique_ptr<RowStream> EngineConnection::openTableStream(const QString&) { return nullptr; }

void EngineConnection::installServerFunctions() {}

void EngineConnection::verifyTables(const QStringList&) const {}

}  // namespace qor::data
