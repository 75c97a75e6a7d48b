#pragma once

namespace qor::data {
class Connection;
}

namespace qor::core {

// "建立数据库应用" on a connected server database: builds the metadata tables. A database
// that already holds them stops the creation script at its first table and is left as it
// is; any other failure (a statement the engine rejects, no right to create) is thrown as
// the DataError it is.
void createServerLibraryTables(data::Connection& connection);

}  // namespace qor::core
