#pragma once

#include <QString>

namespace qor::labeltool {

// What qorlabel takes from the settings file of qordesk, "qor2000.ini" in the program
// folder; the label program has no settings file of its own. A missing file or key gives
// qordesk's default.
//   [DATABASE] LibraryPassword   the libraries' database password, scrambled (40925316)
//   [Login]    SkinID            the look both programs share, 0 to 3 (3)
struct LabelToolSettings {
  QString libraryPassword;
  int skin = 0;

  static LabelToolSettings read(const QString& programFolder);
};

}  // namespace qor::labeltool
