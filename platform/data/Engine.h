#pragma once

#include <QString>

namespace qor::data {

// The kinds of data source a connection string can name.
enum class Engine {
  SQLite,      // ".qor" libraries and other SQLite files
  PostgreSQL,  // server libraries
  SqlServer,   // through ODBC and FreeTDS
  Access,      // Jet/Access files, read through mdbtools
  Excel,       // workbooks
  DBase,       // a folder of .dbf files
  FoxPro,      // a folder of Visual FoxPro tables
  Paradox,     // the Paradox DSN
  Odbc,        // a DSN or a file DSN
};

// The name of the engine as the messages show it ("SQLite", "SQL Server", "dBase", ...).
QString engineName(Engine engine);

}  // namespace qor::data
