#include "platform/settings/LoginSettings.h"

#include "platform/settings/IniFile.h"

namespace qor::settings {

namespace {

const QString kSection = QStringLiteral("Login");
const QString kUserName = QStringLiteral("UserName");

}  // namespace

LoginSettings readLoginSettings(const IniFile& ini) {
  const LoginSettings defaults;
  return {ini.readString(kSection, kUserName, defaults.userName),
          ini.readInteger(kSection, QStringLiteral("SkinID"), defaults.skinId)};
}

bool writeLoginUserName(IniFile& ini, const QString& userName) {
  return ini.writeString(kSection, kUserName, userName);
}

}  // namespace qor::settings
