#pragma once

#include "platform/data/engines/odbc/QodbcConnection.h"

namespace qor::data {

class ConnectionString;

// A server library on SQL Server, reached through Qt's ODBC driver and FreeTDS.
class SqlServerConnection final : public QodbcConnection {
 public:
  explicit SqlServerConnection(const ConnectionString& source);
};

}  // namespace qor::data
