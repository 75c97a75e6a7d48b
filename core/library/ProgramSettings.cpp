#include "core/library/ProgramSettings.h"

#include <QDir>

#include "core/library/LibraryTitle.h"
#include "platform/settings/IniFile.h"

namespace qor::core {

namespace {

const QString kSection = QStringLiteral("qor2000");
const QString kAppTitle = QStringLiteral("AppTitle");

}  // namespace

ProgramSettings readProgramSettings(const settings::IniFile& ini) {
  const ProgramSettings defaults;
  ProgramSettings values;
  values.appTitle = ini.readString(kSection, kAppTitle);
  if (values.appTitle.isEmpty()) values.appTitle = kDefaultAppTitle;
  values.infoPlat = ini.readString(kSection, QStringLiteral("InfoPlat"), defaults.infoPlat);
  values.startOpen = ini.readBool(kSection, QStringLiteral("StartOpen"), defaults.startOpen);
  values.askOnExit = ini.readBool(kSection, QStringLiteral("Exit"), defaults.askOnExit);
  values.userList = ini.readBool(kSection, QStringLiteral("UserList"), defaults.userList);
  values.loginCount = ini.readInteger(kSection, QStringLiteral("LoginCount"), defaults.loginCount);
  values.userCancel = ini.readBool(kSection, QStringLiteral("UserCancel"), defaults.userCancel);
  values.singleInstance = ini.readBool(kSection, QStringLiteral("Mutex"), defaults.singleInstance);
  return values;
}

bool writeBackgroundMusic(settings::IniFile& ini, const QString& file,
                          const QString& programFolder) {
  QString stored = file;
  const QString folder = QDir::fromNativeSeparators(programFolder);
  const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
  if (!folder.isEmpty() && stored.startsWith(prefix, Qt::CaseInsensitive))
    stored = stored.mid(prefix.size());
  return ini.writeString(kSection, QStringLiteral("music"), stored);
}

bool writeProgramTitle(settings::IniFile& ini, const QString& title) {
  return ini.writeString(kSection, kAppTitle, title);
}

}  // namespace qor::core
