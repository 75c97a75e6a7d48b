#pragma once

#include <QString>

namespace qor::core {

// The sources the data-link dialog can describe, by their list index.
enum class DataLinkKind { SQLiteFile = 0, PostgreSQL = 1, SqlServer = 2, OdbcDsn = 3 };

// The fields of the data-link dialog.
struct DataLinkFields {
  DataLinkKind kind = DataLinkKind::SQLiteFile;
  QString file;    // SQLite file
  QString server;  // "host" or "host:port"
  QString database;
  QString user;
  QString password;
  QString dsn;  // a DSN name, or a file DSN (a path ending in ".dsn")
};

QString dataLinkConnectionString(const DataLinkFields& fields);

// Why the fields cannot be used as they are: an SQLite file that is not named or does not
// exist (connecting would make a new empty database there). Empty when they can.
QString dataLinkProblem(const DataLinkFields& fields);

}  // namespace qor::core
