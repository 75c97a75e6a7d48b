#pragma once

#include "platform/data/engines/QtSqlConnection.h"

namespace qor::data {

// The engines reached through Qt's ODBC driver (SQL Server, the ODBC sources). Their
// failures are classified by the SQLSTATE the driver left on the statement or connection
// handle: QODBC puts the driver's native error number into QSqlError, not the state.
class QodbcConnection : public QtSqlConnection {
 protected:
  QodbcConnection();

  DataError errorOf(const QSqlError& error) const override;
  DataError statementError(const QSqlQuery& query) const override;
};

}  // namespace qor::data
