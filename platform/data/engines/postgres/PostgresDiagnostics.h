#pragma once

#include <QString>

class QSqlQuery;

namespace qor::data {

// The fields the server sent with a statement's failure, read from the driver's result of
// the failed statement (QSqlError keeps only the text and the SQLSTATE). Empty where the
// server sent none or the driver kept no result.
struct PostgresDiagnostics {
  QString schema;
  QString table;
  QString column;      // a NOT NULL failure names its column
  QString constraint;  // a unique failure names its index
};
PostgresDiagnostics diagnosticsOf(const QSqlQuery& failed);

}  // namespace qor::data
