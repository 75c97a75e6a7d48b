#pragma once

#include "platform/data/engines/QtSqlConnection.h"

namespace qor::data {

class ConnectionString;

// A server library on SQL Server, reached through Qt's ODBC driver and FreeTDS.
class SqlServerConnection final : public QtSqlConnection {
 public:
  explicit SqlServerConnection(const ConnectionString& source);

 protected:
  DataError errorOf(const QSqlError& error) const override;
};

}  // namespace qor::data
