#pragma once

#include "platform/data/engines/odbc/QodbcConnection.h"

namespace qor::data {

class ConnectionString;

// A data source reached through an ODBC DSN, a file DSN or a driver's connection string
// (see OdbcSource.h). Tables and columns come from the driver's catalogue; writes and
// transactions go to the source as it allows them.
class OdbcConnection final : public QodbcConnection {
 public:
  // Throws CannotOpen "无法连接 ODBC 数据源 <name>: <the driver manager's reason>".
  explicit OdbcConnection(const ConnectionString& source);

 protected:
  FieldRefinement fieldRefinement() const override;
};

}  // namespace qor::data
