#pragma once

#include <QString>

namespace qor::settings {

class IniFile;

// The Login section of the settings file, shared by both programs.
struct LoginSettings {
  QString userName = QStringLiteral("系统管理员");  // UserName: the user last logged in
  int skinId = 3;                                   // SkinID: the numbered style sheet
};

LoginSettings readLoginSettings(const IniFile& ini);
// Remembers the user who logged in; false when the file cannot be written.
bool writeLoginUserName(IniFile& ini, const QString& userName);
// Remembers the chosen skin; false when the file cannot be written.
bool writeLoginSkin(IniFile& ini, int skin);

}  // namespace qor::settings
