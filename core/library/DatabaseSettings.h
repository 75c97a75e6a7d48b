#pragma once

#include <QString>

namespace qor::settings {
class IniFile;
}

namespace qor::core {

// The DATABASE section of the settings file: the last connection of the connection dialog.
struct DatabaseSettings {
  QString serverName;
  QString databaseName;
  QString userName;
  QString password;  // clear; stored scrambled
  int serverId = 0;  // ConnectDriver index
};

// Reads with the connection dialog's defaults (empty and 0).
DatabaseSettings readDatabaseSettings(const settings::IniFile& ini);
// Writes all five keys; the file becomes readable by its owner only.
bool writeDatabaseSettings(settings::IniFile& ini, const DatabaseSettings& values);

// The connection string of the start-up server library ("sqlserver" argument): the
// DATABASE keys with the start-up defaults (a local server, "sa", its default password,
// the database "yey"); a PostgreSQL string when the dialog last connected to PostgreSQL.
QString startupServerConnectionString(const settings::IniFile& ini);

}  // namespace qor::core
