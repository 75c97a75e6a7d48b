#pragma once

#include <QString>
#include <QStringList>

#include "core/library/ConnectDriver.h"

namespace qor::settings {
class IniFile;
}

namespace qor::core {

// What the connection dialog's fields describe.
struct ConnectionChoice {
  ConnectDriver driver = ConnectDriver::SqlServer;
  QString server;  // PostgreSQL: "host" or "host:port"; file drivers: the computer sharing the file
  QString database;  // the database, or the file (Access) or folder (dBase)
  QString user;
  QString password;
};

// The file or folder of a file driver, on the server's share when a server is named.
QString sourcePathOf(const ConnectionChoice& choice);

// The connection string the dialog connects with. "其他数据源..." has none of its own: the
// data-link dialog gives it.
QString connectionStringOf(const ConnectionChoice& choice);

// Remembers a connection that worked for the next time: the DATABASE section of the settings
// file and the driver's registry key in the program folder. Returns the reason of each file
// that could not be written (none when both were).
QStringList rememberConnection(const ConnectionChoice& choice, settings::IniFile& settings,
                               const QString& programFolder);

}  // namespace qor::core
