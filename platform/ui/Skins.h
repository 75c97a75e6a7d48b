#pragma once

#include <QString>

namespace qor::ui {

// The window looks, numbered from 0 as [Login] SkinID numbers them: style sheets shipped
// as resources.
constexpr int kSkinCount = 4;

// The style sheet of skin 0..kSkinCount-1; empty (the platform's plain look) for any other
// number.
QString skinStyleSheet(int skin);

}  // namespace qor::ui
