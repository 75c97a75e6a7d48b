#pragma once

#include <QString>

namespace qor::settings {

class IniFile;

// The database password of every ".qor" library, which both programs open: the setting
// [DATABASE] LibraryPassword of qor2000.ini, scrambled, by default the fixed "40925316".
QString libraryPassword(const IniFile& ini);

}  // namespace qor::settings
