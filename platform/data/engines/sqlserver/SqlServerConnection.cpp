#include "platform/data/engines/sqlserver/SqlServerConnection.h"

#include "platform/data/engines/sqlserver/FreeTdsConnectionText.h"

namespace qor::data {

SqlServerConnection::SqlServerConnection(const ConnectionString& source) {
  database().setDatabaseName(freeTdsConnectionText(source));
  openDatabase();
}

}  // namespace qor::data
