#include "grid/windows/GridFonts.h"

#include <QPalette>

#include "platform/settings/IniFile.h"
#include "platform/ui/WindowsColors.h"

namespace qor::grid {
namespace {

// The system colour of window text (COLOR_WINDOWTEXT).
constexpr settings::WindowsColor kWindowText(0x80000008u);

GridFont readFont(const settings::IniFile& settings, const QString& section, const QString& prefix,
                  const QPalette& palette) {
  GridFont result;
  result.font.setFamily(settings.readString(section, prefix + QStringLiteral("FontName"),
                                            QStringLiteral("MS Sans Serif")));
  result.font.setPointSize(settings.readInteger(section, prefix + QStringLiteral("FontSize"), 8));
  const QString style =
      settings.readString(section, prefix + QStringLiteral("FontStyle"), QStringLiteral("常规"));
  result.font.setBold(style.contains(QStringLiteral("加粗")));
  result.font.setItalic(style.contains(QStringLiteral("倾斜")));
  result.color = ui::toQColor(
      settings.readColor(section, prefix + QStringLiteral("Color"), kWindowText), palette);
  return result;
}

}  // namespace

GridFonts readGridFonts(const settings::IniFile& settings, const QString& appTitle,
                        const QPalette& palette) {
  const QString section = appTitle + QStringLiteral("Grid");
  return {readFont(settings, section, QString(), palette),
          readFont(settings, section, QStringLiteral("Title"), palette)};
}

}  // namespace qor::grid
