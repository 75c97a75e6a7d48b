#pragma once

namespace qor::core {

// The drivers of the connection dialog, by their list index (stored as DATABASE/ServerId).
enum class ConnectDriver {
  SqlServer = 0,
  Access = 1,
  DBase = 2,
  OtherSource = 3,  // the data-link dialog
  PostgreSQL = 4,
};

// SQL Server and PostgreSQL hold server libraries.
inline bool isServerDriver(ConnectDriver driver) {
  return driver == ConnectDriver::SqlServer || driver == ConnectDriver::PostgreSQL;
}

// Access and dBase sources are a file or a folder, here or on a server's share.
inline bool isFileDriver(ConnectDriver driver) {
  return driver == ConnectDriver::Access || driver == ConnectDriver::DBase;
}

}  // namespace qor::core
