#pragma once

#include <QString>

#include "platform/settings/WindowsColor.h"

class QFont;

namespace qor::settings {
class IniFile;
}

namespace qor::grid {

// Which font of a grid: its title row's or its cells'.
enum class GridFontPart { Title, Cells };

// A grid font as the settings file keeps it, every part as the font dialog shows it.
struct GridFontChoice {
  QString name;
  QString style;  // "常规", "倾斜", "加粗" or "加粗 倾斜"
  QString size;   // as typed or chosen
  settings::WindowsColor color{0};
};

// The style words of the font dialog for a font's weight and slant.
QString fontStyleText(const QFont& font);

// Writes the font to the section application title + "Grid": the keys FontName, FontStyle,
// FontSize and Color, prefixed "Title" for the title font; false when the file could not
// be written.
bool writeGridFont(settings::IniFile& settings, const QString& appTitle, GridFontPart part,
                   const GridFontChoice& font);

}  // namespace qor::grid
