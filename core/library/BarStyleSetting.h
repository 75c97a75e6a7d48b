#pragma once

namespace qor::settings {
class IniFile;
}

namespace qor::core {

// The navigation bar's style as the Outlook section of the settings file stores it.
enum class BarStyle { Outlook = 0, Office2000 = 1, OfficeXP = 2 };

// Outlook/style; any value but 1 and 2 reads as the Outlook style.
BarStyle readBarStyle(const settings::IniFile& ini);
// False when the file cannot be written.
bool writeBarStyle(settings::IniFile& ini, BarStyle style);

}  // namespace qor::core
