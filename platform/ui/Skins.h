#pragma once

#include <QString>

namespace qor::settings {
class IniFile;
}

namespace qor::ui {

// The window looks, numbered from 0 as the settings number them: style sheets shipped as
// resources.
constexpr int kSkinCount = 4;

// The skin both programs take from the settings: [Login] SkinID, by default 3.
int chosenSkin(const settings::IniFile& ini);

// The style sheet of skin 0..kSkinCount-1; empty (the platform's plain look) for any other
// number.
QString skinStyleSheet(int skin);

}  // namespace qor::ui
