#pragma once

#include <QString>

namespace qor::labeltool {

// The chosen export name, with ".xls" appended unless it already ends in "xls" (any case).
QString withXlsExtension(const QString& chosenName);

}  // namespace qor::labeltool
