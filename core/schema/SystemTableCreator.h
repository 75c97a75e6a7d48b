#pragma once

namespace qor::data {
class Connection;
}

namespace qor::core {

// Builds the metadata tables of an empty library on the connection, one statement at a
// time, with the admin user right after usys_Users, all in one transaction. The first
// statement the engine rejects stops the script and is thrown as CreationScriptError,
// and the tables made before it are rolled back: a library that already holds one of the
// tables is left as it was. On PostgreSQL the server-side functions the system's SQL
// uses are installed first.
void createSystemTables(data::Connection& connection);

}  // namespace qor::core
