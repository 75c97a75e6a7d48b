#include "platform/data/engines/sqlserver/SqlServerConnection.h"

#include <QSqlError>

#include "platform/data/engines/sqlserver/FreeTdsConnectionText.h"
#include "platform/data/engines/sqlserver/OdbcError.h"

namespace qor::data {

SqlServerConnection::SqlServerConnection(const ConnectionString& source)
    : QtSqlConnection(QStringLiteral("QODBC")) {
  database().setDatabaseName(freeTdsConnectionText(source));
  openDatabase();
}

DataError SqlServerConnection::errorOf(const QSqlError& error) const {
  return odbcError(error.nativeErrorCode(), engineText(error));
}

}  // namespace qor::data
