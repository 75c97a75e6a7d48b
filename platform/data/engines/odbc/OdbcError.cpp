#include "platform/data/engines/odbc/OdbcError.h"

#include "platform/data/engines/SqlState.h"

namespace qor::data {

DataError odbcError(const QString& sqlState, const QString& engineText) {
  const DataErrorKind kind = sqlStateKind(
      sqlState,
      {
          {"42S02", DataErrorKind::MissingTable},   // base table or view not found (SQL Server 208)
          {"42S22", DataErrorKind::MissingObject},  // column not found
          {"HYT00", DataErrorKind::Busy},           // timeout expired (a lock held too long)
          {"S0002", DataErrorKind::MissingTable},   // the same three as ODBC 2 drivers name them
          {"S0022", DataErrorKind::MissingObject},
          {"S1T00", DataErrorKind::Busy},
          {"40001", DataErrorKind::Busy},  // deadlock victim
          {"08", DataErrorKind::ConnectionLost},
          {"23", DataErrorKind::Constraint},
          {"22", DataErrorKind::BadInput},
          {"28000", DataErrorKind::WrongPassword},  // login failed (SQL Server 18456)
          {"28", DataErrorKind::CannotOpen},        // other authorization failures
          {"IM", DataErrorKind::CannotOpen},        // no such driver or data source name
      });
  return serverError(kind, engineText, sqlState);
}

}  // namespace qor::data
