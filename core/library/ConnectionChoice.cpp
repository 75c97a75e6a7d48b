#include "core/library/ConnectionChoice.h"

#include "core/library/DatabaseSettings.h"
#include "core/library/RegistryFile.h"
#include "core/library/ServerAddress.h"
#include "platform/data/ConnectionString.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/ProgramFolder.h"

namespace qor::core {

namespace {

QString registryKeyOf(ConnectDriver driver) {
  switch (driver) {
    case ConnectDriver::SqlServer:
      return QStringLiteral("SQLSERVER");
    case ConnectDriver::PostgreSQL:
      return QStringLiteral("PostgreSQL");
    default:
      return QStringLiteral("Access");
  }
}

}  // namespace

QString sourcePathOf(const ConnectionChoice& choice) {
  if (choice.server.isEmpty()) return choice.database;
  return QStringLiteral("\\\\") + choice.server + QStringLiteral("\\") + choice.database;
}

QString connectionStringOf(const ConnectionChoice& choice) {
  using data::ConnectionString;
  switch (choice.driver) {
    case ConnectDriver::SqlServer:
      return ConnectionString::sqlServer(choice.server, choice.database, choice.user,
                                         choice.password);
    case ConnectDriver::Access:
      return ConnectionString::libraryFile(sourcePathOf(choice), choice.password);
    case ConnectDriver::DBase:
      return ConnectionString::dBaseDialogFolder(sourcePathOf(choice));
    case ConnectDriver::PostgreSQL: {
      const ServerAddress address = parseServerAddress(choice.server, kPostgresDefaultPort);
      return ConnectionString::postgres(address.host, address.port, choice.database, choice.user,
                                        choice.password);
    }
    case ConnectDriver::OtherSource:
      break;
  }
  return {};
}

QStringList rememberConnection(const ConnectionChoice& choice, settings::IniFile& settings,
                               const QString& programFolder) {
  QStringList failures;
  if (!writeDatabaseSettings(settings, {choice.server, choice.database, choice.user,
                                        choice.password, int(choice.driver)}))
    failures << settings.errorString();
  RegistryFile registry(settings::registryFilePath(programFolder));
  if (!registry.writeLastConnection(registryKeyOf(choice.driver), choice.server, choice.database,
                                    choice.user, choice.password))
    failures << registry.ini().errorString();
  return failures;
}

}  // namespace qor::core
