#pragma once

#include <QString>

namespace qor::definition {

// A chosen file as the library stores it: relative to the program folder when it lies
// inside it, so the library moves with the program; as chosen otherwise.
QString storedProgramPath(const QString& chosenPath, const QString& programFolder);

// A stored path as a file to open: a relative one is taken from the program folder.
QString resolvedProgramPath(const QString& storedPath, const QString& programFolder);

}  // namespace qor::definition
