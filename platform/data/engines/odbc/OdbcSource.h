#pragma once

#include <QString>

namespace qor::data {

class ConnectionString;

// Where QODBC is told to connect for an ODBC connection string. QODBC takes a data source
// name alone or a driver's whole connection text (one holding "DRIVER=") and adds the
// login as ";UID=...;PWD=..." itself, so the user and password are kept apart, already in
// ODBC's braces where they need them.
struct OdbcSource {
  QString name;          // as messages name the source: the DSN, the file DSN's path, the driver
  QString databaseName;  // what QSqlDatabase::setDatabaseName takes
  QString user;
  QString password;
};

// The ODBC source of "DSN=name", "Data Source=name" (MSDASQL), "filedsn=path" or a
// "Driver={...};..." string; a string of MSDASQL may carry the ODBC one in its "Extended
// Properties". Keys ODBC does not know (Provider, Persist Security Info) are left out; "User
// ID"/"Password" become the login. A file DSN is read here: unixODBC reads none for the
// wide-character connect QODBC calls, so its [ODBC] section becomes a driver's text (or the
// DSN it names), the connection string's own keys taking precedence, as ODBC has it.
// Throws DataError CannotOpen when the file DSN cannot be read or names no driver or DSN.
OdbcSource odbcSource(const ConnectionString& connection);

}  // namespace qor::data
