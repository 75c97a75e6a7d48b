#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPalette;

namespace qor::settings {
class IniFile;
}

namespace qor::grid {

// The cell and title fonts of a grid window, from the section application title + "Grid":
// FontSize, FontStyle ("常规", "倾斜", "加粗", "加粗 倾斜"), FontName, Color and the same
// keys with "Title" in front.
struct GridFont {
  QFont font;
  QColor color;
};

struct GridFonts {
  GridFont cells;
  GridFont titles;
};

GridFonts readGridFonts(const settings::IniFile& settings, const QString& appTitle,
                        const QPalette& palette);

}  // namespace qor::grid
