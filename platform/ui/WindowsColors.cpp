#include "platform/ui/WindowsColors.h"

#include <QApplication>
#include <QPalette>

namespace qor::ui {

namespace {

QPalette::ColorRole roleOfSystemColor(int index) {
  switch (index) {
    case 5:
      return QPalette::Base;  // window
    case 8:
      return QPalette::Text;  // window text
    case 12:
      return QPalette::Dark;  // application workspace
    case 13:
      return QPalette::Highlight;
    case 14:
      return QPalette::HighlightedText;
    case 15:
      return QPalette::Button;  // button face
    case 18:
      return QPalette::ButtonText;
    default:
      return QPalette::Window;
  }
}

}  // namespace

QColor toQColor(settings::WindowsColor color) { return toQColor(color, QApplication::palette()); }

QColor toQColor(settings::WindowsColor color, const QPalette& palette) {
  if (color.isSystem()) return palette.color(roleOfSystemColor(color.systemIndex()));
  return QColor(color.red(), color.green(), color.blue());
}

settings::WindowsColor toWindowsColor(const QColor& color) {
  return settings::WindowsColor::fromRgb(color.red(), color.green(), color.blue());
}

}  // namespace qor::ui
