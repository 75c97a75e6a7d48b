/*
 * Applies the stored layout to a label. A stored caption replaces the default. A caption equal to
 * the window caption makes the label the title and moves it. Stored bounds replace the label's
 * bounds only when all four keys exist.
 */
#include "forms/FormLabel.h"

#include <array>

#include "forms/FormLayout.h"

namespace qor::forms {

void finishLabel(LabelPlan& label, const FormLayout& layout, const QString& windowCaption) {
  const settings::IniFile& ini = layout.ini();
  if (ini.hasKey(layout.section(), label.name))
    label.caption = ini.readString(layout.section(), label.name);
  // The title test uses the caption after the layout override; moveTo keeps the size, shifting the
  // label 150 right and to top 25.
  if (label.caption == windowCaption) {
    label.title = true;
    label.bounds.moveTo(label.bounds.left() + 150, 25);
  }
  const QString prefix = label.name + QLatin1Char('_');
  const std::array<QString, 4> keys = {
      prefix + QLatin1String("Left"), prefix + QLatin1String("Top"),
      prefix + QLatin1String("Width"), prefix + QLatin1String("Height")};
  // If any of the four keys is missing, the label keeps its computed bounds, title shift included;
  // a partial set is ignored.
  for (const QString& key : keys)
    if (!ini.hasKey(layout.section(), key)) return;
  // Because every key is present here, the fallbacks in readInteger only matter if a value fails
  // to read.
  const QRect stored = label.bounds;
  label.bounds = QRect(ini.readInteger(layout.section(), keys[0], stored.left()),
                       ini.readInteger(layout.section(), keys[1], stored.top()),
                       ini.readInteger(layout.section(), keys[2], stored.width()),
                       ini.readInteger(layout.section(), keys[3], stored.height()));
}

}  // namespace qor::forms
