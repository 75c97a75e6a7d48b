#pragma once

namespace qor::ui {

// The settings and stored layouts name Windows fonts ("宋体", "MS Sans Serif"); they map to
// the installed CJK and sans fonts so that Chinese text never shows as boxes.
void substituteWindowsFonts();

}  // namespace qor::ui
