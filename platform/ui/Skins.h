#pragma once

#include <QString>

namespace qor::ui {

// The window looks chosen by number in the settings: style sheets shipped as resources.
constexpr int kSkinCount = 4;

// The style sheet of skin 1..kSkinCount; empty (the platform's plain look) for any other
// number.
QString skinStyleSheet(int number);

}  // namespace qor::ui
