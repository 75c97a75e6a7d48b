#include "platform/settings/ScrambledSetting.h"

#include "platform/settings/IniFile.h"
#include "platform/text/Scramble.h"

namespace qor::settings {

QString readScrambled(const IniFile& ini, const QString& section, const QString& key,
                      const QString& clearDefault) {
  if (!ini.hasKey(section, key)) return clearDefault;
  return text::unscramble(ini.readString(section, key));
}

}  // namespace qor::settings
