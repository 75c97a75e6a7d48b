#include "core/library/BarStyleSetting.h"

#include "platform/settings/IniFile.h"

namespace qor::core {

namespace {
const QString kSection = QStringLiteral("Outlook");
const QString kStyle = QStringLiteral("style");
}  // namespace

BarStyle readBarStyle(const settings::IniFile& ini) {
  switch (ini.readInteger(kSection, kStyle, 0)) {
    case 1:
      return BarStyle::Office2000;
    case 2:
      return BarStyle::OfficeXP;
    default:
      return BarStyle::Outlook;
  }
}

bool writeBarStyle(settings::IniFile& ini, BarStyle style) {
  return ini.writeInteger(kSection, kStyle, static_cast<int>(style));
}

}  // namespace qor::core
