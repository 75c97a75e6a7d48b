#include "core/library/DatabaseSettings.h"

#include "core/library/ConnectDriver.h"
#include "core/library/ServerAddress.h"
#include "platform/data/ConnectionString.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/ScrambledSetting.h"
#include "platform/text/Scramble.h"

namespace qor::core {

namespace {
const QString kSection = QStringLiteral("DATABASE");
}

DatabaseSettings readDatabaseSettings(const settings::IniFile& ini) {
  DatabaseSettings values;
  values.serverName = ini.readString(kSection, QStringLiteral("SERVERNAME"));
  values.databaseName = ini.readString(kSection, QStringLiteral("DATABASENAME"));
  values.userName = ini.readString(kSection, QStringLiteral("UserName"));
  values.password = settings::readScrambled(ini, kSection, QStringLiteral("password"));
  values.serverId = ini.readInteger(kSection, QStringLiteral("ServerId"), 0);
  return values;
}

bool writeDatabaseSettings(settings::IniFile& ini, const DatabaseSettings& values) {
  ini.setPrivate(true);
  return ini.writeString(kSection, QStringLiteral("SERVERNAME"), values.serverName) &&
         ini.writeString(kSection, QStringLiteral("DATABASENAME"), values.databaseName) &&
         ini.writeString(kSection, QStringLiteral("UserName"), values.userName) &&
         ini.writeString(kSection, QStringLiteral("password"), text::scramble(values.password)) &&
         ini.writeInteger(kSection, QStringLiteral("ServerId"), values.serverId);
}

QString startupServerConnectionString(const settings::IniFile& ini) {
  const QString server =
      ini.readString(kSection, QStringLiteral("SERVERNAME"), QStringLiteral("127.0.0.1"));
  const QString user = ini.readString(kSection, QStringLiteral("USERNAME"), QStringLiteral("sa"));
  const QString password =
      settings::readScrambled(ini, kSection, QStringLiteral("PASSWORD"), QStringLiteral("123456"));
  const QString database =
      ini.readString(kSection, QStringLiteral("DATABASENAME"), QStringLiteral("yey"));
  if (ini.readInteger(kSection, QStringLiteral("ServerId"), 0) == int(ConnectDriver::PostgreSQL)) {
    const ServerAddress address = parseServerAddress(server, kPostgresDefaultPort);
    return data::ConnectionString::postgres(address.host, address.port, database, user, password);
  }
  return data::ConnectionString::sqlServerStartup(server, database, user, password);
}

}  // namespace qor::core
