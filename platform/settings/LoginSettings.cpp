#include "platform/settings/LoginSettings.h"

#include "platform/settings/IniFile.h"

namespace qor::settings {

namespace {

const QString kSection = QStringLiteral("Login");
const QString kUserName = QStringLiteral("UserName");
const QString kSkinId = QStringLiteral("SkinID");

}  // namespace

LoginSettings readLoginSettings(const IniFile& ini) {
  const LoginSettings defaults;
  return {ini.readString(kSection, kUserName, defaults.userName),
          ini.readInteger(kSection, kSkinId, defaults.skinId)};
}

bool writeLoginUserName(IniFile& ini, const QString& userName) {
  return ini.writeString(kSection, kUserName, userName);
}

bool writeLoginSkin(IniFile& ini, int skin) { return ini.writeInteger(kSection, kSkinId, skin); }

}  // namespace qor::settings
