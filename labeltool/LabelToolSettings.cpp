#include "labeltool/LabelToolSettings.h"

#include "platform/settings/IniFile.h"
#include "platform/settings/LibraryPassword.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/Skins.h"

namespace qor::labeltool {

LabelToolSettings LabelToolSettings::read(const QString& programFolder) {
  const settings::IniFile ini(settings::settingsFilePath(programFolder));
  return {settings::libraryPassword(ini), ui::chosenSkin(ini)};
}

}  // namespace qor::labeltool
