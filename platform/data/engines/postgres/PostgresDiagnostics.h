#pragma once

#include <QString>

class QSqlQuery;
typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace qor::data {

// The fields the server sent with a statement's failure (QSqlError keeps only the text and
// the SQLSTATE). Empty where the server sent none or the driver kept no result.
struct PostgresDiagnostics {
  QString schema;
  QString table;
  QString column;      // a NOT NULL failure names its column
  QString constraint;  // a unique failure names its index
};
PostgresDiagnostics diagnosticsOf(const PGresult* failed);
// From the driver's result of the failed statement.
PostgresDiagnostics diagnosticsOf(const QSqlQuery& failed);

// The column a failure is about: the one the server names, or for a unique clash the first
// column of its index, read on the idle connection. Inside a transaction the failure has
// aborted it and the catalogue cannot be read: the failure then names no column.
QString failedColumn(PGconn* connection, const QString& sqlState,
                     const PostgresDiagnostics& diagnostics);

}  // namespace qor::data
