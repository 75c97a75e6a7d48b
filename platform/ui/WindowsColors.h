#pragma once

#include <QColor>

#include "platform/settings/WindowsColor.h"

class QPalette;

namespace qor::ui {

// Colours of the settings files on screen. A system colour takes the palette role that
// stands for it (button face, window, highlight, ...), from the application's palette
// unless one is given.
QColor toQColor(settings::WindowsColor color);
QColor toQColor(settings::WindowsColor color, const QPalette& palette);
settings::WindowsColor toWindowsColor(const QColor& color);

}  // namespace qor::ui
