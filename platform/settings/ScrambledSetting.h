#pragma once

#include <QString>

namespace qor::settings {

class IniFile;

// A password kept scrambled in a settings file (text::scramble), read back in clear;
// `clearDefault` when the key is not there at all.
QString readScrambled(const IniFile& ini, const QString& section, const QString& key,
                      const QString& clearDefault = {});

}  // namespace qor::settings
