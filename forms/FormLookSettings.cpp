/*
 * Reads the look of generated controls from two sections of the settings file, "qor2000" for the
 * font and "Label" for labels. Each key that is missing keeps the default that FormLookSettings
 * declares, because that default is passed as the fallback.
 */
#include "forms/FormLookSettings.h"

#include "platform/settings/IniFile.h"

namespace qor::forms {

FormLookSettings readFormLookSettings(const settings::IniFile& ini) {
  FormLookSettings look;
  const QString program = QStringLiteral("qor2000");
  const QString label = QStringLiteral("Label");
  look.fontName = ini.readString(program, QStringLiteral("FontName"), look.fontName);
  look.fontSize = ini.readInteger(program, QStringLiteral("FontSize"), look.fontSize);
  look.colon = ini.readBool(label, QStringLiteral("Colon"), look.colon);
  look.labelAlign = ini.readBool(label, QStringLiteral("LabelAlign"), look.labelAlign);
  look.labelLeft = ini.readInteger(label, QStringLiteral("Left"), look.labelLeft);
  return look;
}

}  // namespace qor::forms
