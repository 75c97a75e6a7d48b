#include "core/library/DatabaseSettings.h"

#include "core/library/ConnectDriver.h"
#include "core/library/ServerAddress.h"
#include "core/util/Scramble.h"
#include "platform/data/ConnectionString.h"
#include "platform/settings/IniFile.h"

namespace qor::core {

namespace {

const QString kSection = QStringLiteral("DATABASE");

// A scrambled key, unscrambled; the clear default when the key is absent.
QString readScrambled(const settings::IniFile& ini, const QString& key, const QString& clear) {
  if (!ini.hasKey(kSection, key)) return clear;
  return util::unscramble(ini.readString(kSection, key));
}

}  // namespace

DatabaseSettings readDatabaseSettings(const settings::IniFile& ini) {
  DatabaseSettings values;
  values.serverName = ini.readString(kSection, "SERVERNAME");
  values.databaseName = ini.readString(kSection, "DATABASENAME");
  values.userName = ini.readString(kSection, "UserName");
  values.password = readScrambled(ini, "password", {});
  values.serverId = ini.readInteger(kSection, "ServerId", 0);
  return values;
}

bool writeDatabaseSettings(settings::IniFile& ini, const DatabaseSettings& values) {
  ini.setPrivate(true);
  return ini.writeString(kSection, "SERVERNAME", values.serverName) &&
         ini.writeString(kSection, "DATABASENAME", values.databaseName) &&
         ini.writeString(kSection, "UserName", values.userName) &&
         ini.writeString(kSection, "password", util::scramble(values.password)) &&
         ini.writeInteger(kSection, "ServerId", values.serverId);
}

QString libraryPassword(const settings::IniFile& ini) {
  return readScrambled(ini, "LibraryPassword", QStringLiteral("40925316"));
}

QString startupServerConnectionString(const settings::IniFile& ini) {
  const QString server = ini.readString(kSection, "SERVERNAME", QStringLiteral("127.0.0.1"));
  const QString user = ini.readString(kSection, "USERNAME", QStringLiteral("sa"));
  const QString password = readScrambled(ini, "PASSWORD", QStringLiteral("123456"));
  const QString database = ini.readString(kSection, "DATABASENAME", QStringLiteral("yey"));
  if (ini.readInteger(kSection, "ServerId", 0) == int(ConnectDriver::PostgreSQL)) {
    const ServerAddress address = parseServerAddress(server, kPostgresDefaultPort);
    return data::ConnectionString::postgres(address.host, address.port, database, user, password);
  }
  return data::ConnectionString::sqlServerStartup(server, database, user, password);
}

}  // namespace qor::core
