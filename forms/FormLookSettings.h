#pragma once

#include <QString>

namespace qor::settings {
class IniFile;
}

namespace qor::forms {

// How the settings file asks the generated controls of data forms and their labels to look.
struct FormLookSettings {
  QString fontName = QStringLiteral("宋体");  // qor2000/FontName
  int fontSize = 12;                          // qor2000/FontSize
  bool colon = false;                         // Label/Colon: field labels end with ":"
  bool labelAlign = true;                     // Label/LabelAlign: labels line up in one column
  int labelLeft = 5;  // Label/Left: the column width, in characters, for short captions
};

FormLookSettings readFormLookSettings(const settings::IniFile& ini);

}  // namespace qor::forms
