#include "core/library/RegistryFile.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/text/Scramble.h"

namespace qor::core {

namespace {

const QString kUser = QStringLiteral("HKEY_CURRENT_USER\\");
const QString kClasses = QStringLiteral("HKEY_CLASSES_ROOT\\");
const QString kDefault = QStringLiteral("@");
const QString kOpenDialog = kUser + QStringLiteral("Software\\QOR2000\\OpenFile");
const QString kLastFolder = QStringLiteral("LastFolder");

// Where Windows keeps its system files; here the per-user configuration folder.
QString windowsFolder() {
  return QDir::toNativeSeparators(
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

}  // namespace

RegistryFile::RegistryFile(const QString& path) : ini_(path) { ini_.setPrivate(true); }

bool RegistryFile::writeLastConnection(const QString& subKey, const QString& server,
                                       const QString& database, const QString& user,
                                       const QString& password) {
  const QString key = kUser + QStringLiteral("Software\\QOR2000\\") + subKey;
  return ini_.writeString(key, QStringLiteral("SERVERNAME"), server) &&
         ini_.writeString(key, QStringLiteral("DATABASENAME"), database) &&
         ini_.writeString(key, QStringLiteral("username"), user) &&
         ini_.writeString(key, QStringLiteral("password"), text::scramble(password));
}

bool RegistryFile::registerFileAssociation(const QString& programPath) {
  const QString program = QDir::toNativeSeparators(programPath);
  return ini_.writeString(kClasses + QStringLiteral(".qor"), kDefault,
                          QStringLiteral("qor_auto_file")) &&
         ini_.writeString(kClasses + QStringLiteral("qor_auto_file\\shell\\open\\command"),
                          kDefault, QLatin1Char('"') + program + QStringLiteral("\" \"%1\"")) &&
         ini_.writeString(kClasses + QStringLiteral("qor_auto_file\\defaulticon"), kDefault,
                          program + QStringLiteral(",0"));
}

bool RegistryFile::registerParadoxDsn(const QString& folder) {
  const QString sources = kUser + QStringLiteral("Software\\Odbc\\ODbc.ini\\ODBC Data Sources");
  const QString dsn = kUser + QStringLiteral("Software\\Odbc\\ODbc.ini\\ProdoxDBFile");
  return ini_.writeString(sources, QStringLiteral("ProdoxDBFile"),
                          QStringLiteral("Microsoft Paradox Driver (*.db )")) &&
         ini_.writeString(dsn, QStringLiteral("driver"),
                          windowsFolder() + QStringLiteral("\\SYSTEM\\odbcjt32.dll")) &&
         ini_.writeString(dsn, QStringLiteral("DefaultDir"), folder) &&
         ini_.writeString(dsn, QStringLiteral("FIL"), QStringLiteral("Paradox 5.X;")) &&
         ini_.writeInteger(dsn, QStringLiteral("DriverId"), 538) &&
         ini_.writeInteger(dsn, QStringLiteral("SafeTransactions"), 0) &&
         ini_.writeString(dsn, QStringLiteral("UID"), QStringLiteral("Administrator"));
}

QString RegistryFile::lastOpenFolder() const { return ini_.readString(kOpenDialog, kLastFolder); }

bool RegistryFile::writeLastOpenFolder(const QString& folder) {
  return ini_.writeString(kOpenDialog, kLastFolder, folder);
}

}  // namespace qor::core
