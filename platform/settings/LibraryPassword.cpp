#include "platform/settings/LibraryPassword.h"

#include "platform/settings/ScrambledSetting.h"

namespace qor::settings {

QString libraryPassword(const IniFile& ini) {
  return readScrambled(ini, QStringLiteral("DATABASE"), QStringLiteral("LibraryPassword"),
                       QStringLiteral("40925316"));
}

}  // namespace qor::settings
