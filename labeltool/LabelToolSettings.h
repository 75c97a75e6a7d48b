#pragma once

#include <QString>

namespace qor::labeltool {

// The settings of qorlabel, read from "qorlabel.ini" beside the program; a missing file
// or key gives the default.
//   [Library] Password=40925316   the database password of the library file
//   [Window]  Skin=1              the look: 0 plain, 1 to 4 the shipped skins
struct LabelToolSettings {
  QString libraryPassword = QStringLiteral("40925316");
  int skin = 1;

  static QString defaultPath();  // "qorlabel.ini" in the folder of the executable
  static LabelToolSettings read(const QString& iniPath);
};

}  // namespace qor::labeltool
