#include "grid/GridFontSettings.h"

#include <QFont>

#include "platform/settings/IniFile.h"

namespace qor::grid {

QString fontStyleText(const QFont& font) {
  if (font.bold() && font.italic()) return QStringLiteral("加粗 倾斜");
  if (font.bold()) return QStringLiteral("加粗");
  if (font.italic()) return QStringLiteral("倾斜");
  return QStringLiteral("常规");
}

bool writeGridFont(settings::IniFile& settings, const QString& appTitle, GridFontPart part,
                   const GridFontChoice& font) {
  const QString section = appTitle + QStringLiteral("Grid");
  const QString prefix = part == GridFontPart::Title ? QStringLiteral("Title") : QString();
  return settings.writeString(section, prefix + QStringLiteral("FontSize"), font.size) &&
         settings.writeString(section, prefix + QStringLiteral("FontStyle"), font.style) &&
         settings.writeString(section, prefix + QStringLiteral("FontName"), font.name) &&
         settings.writeColor(section, prefix + QStringLiteral("Color"), font.color);
}

}  // namespace qor::grid
