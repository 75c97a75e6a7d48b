#include "platform/settings/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace qor::settings {

QString programFolder() {
  const QString home = qEnvironmentVariable("QOR_HOME");
  if (!home.isEmpty()) return QDir(home).absolutePath();
  return QCoreApplication::applicationDirPath();
}

QString settingsFilePath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("qor2000.ini"));
}

QString registryFilePath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("registry.ini"));
}

}  // namespace qor::settings
