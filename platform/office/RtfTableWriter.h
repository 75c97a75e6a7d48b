#pragma once

#include <QString>

namespace qor::office {

class ExportTable;

// A rich text file (.rtf): one table with a bold title row, then a row per table row, the
// cells as shown. The file is 7-bit text: other characters are written as "\uN?" escapes.
// Throws DataError (CannotOpen).
void writeRtfTable(const ExportTable& table, const QString& path);

}  // namespace qor::office
