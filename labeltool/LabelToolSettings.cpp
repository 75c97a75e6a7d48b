#include "labeltool/LabelToolSettings.h"

#include "platform/settings/IniFile.h"
#include "platform/settings/LibraryPassword.h"
#include "platform/settings/LoginSettings.h"
#include "platform/settings/ProgramFolder.h"

namespace qor::labeltool {

LabelToolSettings LabelToolSettings::read(const QString& programFolder) {
  const settings::IniFile ini(settings::settingsFilePath(programFolder));
  return {settings::libraryPassword(ini), settings::readLoginSettings(ini).skinId};
}

}  // namespace qor::labeltool
