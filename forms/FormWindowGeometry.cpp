/*
 * Computes the window's opening bounds from the four stored form keys, falling back to the current
 * bounds for any key that is missing. The result is then either marked maximized or fitted into
 * the available screen area.
 */
#include "forms/FormWindowGeometry.h"

#include "forms/FormLayout.h"

namespace qor::forms {

FormWindowGeometry formWindowGeometry(const FormLayout& layout, const QRect& current,
                                      const QRect& available) {
  const settings::IniFile& ini = layout.ini();
  const QString& section = layout.section();
  QRect bounds(ini.readInteger(section, QStringLiteral("formLeft"), current.left()),
               ini.readInteger(section, QStringLiteral("formtop"), current.top()),
               ini.readInteger(section, QStringLiteral("formwidth"), current.width()),
               ini.readInteger(section, QStringLiteral("formHeight"), current.height()));
  // A maximized result keeps the stored bounds unclamped.
  if (bounds.top() < 0 || bounds.left() < 0) return {bounds, true};
  // An empty available area disables fitting.
  if (available.isEmpty() || available.contains(bounds)) return {bounds, false};
  bounds.setSize(bounds.size().boundedTo(available.size()));
  // The upper limit is right() - width + 1, so the window's right edge stays inside. Example:
  // available 0..1919 and width 400 move left 1800 to 1520.
  bounds.moveLeft(qBound(available.left(), bounds.left(), available.right() - bounds.width() + 1));
  bounds.moveTop(qBound(available.top(), bounds.top(), available.bottom() - bounds.height() + 1));
  return {bounds, false};
}

}  // namespace qor::forms
