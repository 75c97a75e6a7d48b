#pragma once

#include <memory>
#include <vector>

class QTranslator;

namespace qor::ui {

// Qt's own texts in Chinese: message-box buttons, the file and print dialogs, the edit
// menus of text fields, the multimedia errors. Both programs keep one for their whole
// run, so these read as the rest of the program does whatever the system's language.
// The translations come from Qt's installation (Debian's qt6-translations-l10n).
// The Chinese locale becomes the default too (useChineseLocale), so editors, dates and
// numbers look and read the same on every machine.
class ChineseQtTexts {
 public:
  // Installs the translations into the running application; a catalogue that is not
  // installed is named in a warning on the error output, and its texts stay English.
  ChineseQtTexts();
  // Removes them again.
  ~ChineseQtTexts();
  ChineseQtTexts(const ChineseQtTexts&) = delete;
  ChineseQtTexts& operator=(const ChineseQtTexts&) = delete;

 private:
  std::vector<std::unique_ptr<QTranslator>> translators_;
};

// Makes the Chinese (China) locale the default of the process, whatever the system's.
void useChineseLocale();

}  // namespace qor::ui
