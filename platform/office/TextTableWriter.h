#pragma once

#include <QString>

namespace qor::office {

class ExportTable;

// A plain text file (.txt): the titles, then one line per row, the cells as shown and
// separated by tabs, CR LF line ends, UTF-8 with a byte-order mark. A tab or line break
// inside a cell becomes a space, so each row stays one line. Throws DataError (CannotOpen).
void writeTextTable(const ExportTable& table, const QString& path);

}  // namespace qor::office
