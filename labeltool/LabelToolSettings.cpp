#include "labeltool/LabelToolSettings.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/settings/IniFile.h"

namespace qor::labeltool {

QString LabelToolSettings::defaultPath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qorlabel.ini"));
}

LabelToolSettings LabelToolSettings::read(const QString& iniPath) {
  const settings::IniFile ini(iniPath);
  LabelToolSettings settings;
  settings.libraryPassword =
      ini.readString(QStringLiteral("Library"), QStringLiteral("Password"),
                     settings.libraryPassword);
  settings.skin = ini.readInteger(QStringLiteral("Window"), QStringLiteral("Skin"), settings.skin);
  return settings;
}

}  // namespace qor::labeltool
