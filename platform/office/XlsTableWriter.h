#pragma once

#include <QString>

namespace qor::office {

class ExportTable;

// An Excel 97-2003 workbook (.xls) through XlsWriter: the titles in the first row, then a
// row per table row; numbers stay numbers, a picture column gives "图象", every other cell
// its text as shown. Returns what the file could not keep whole (texts cut to a cell's
// size), or nothing. Throws DataError: NotSupported with a message that offers the .xlsx
// workbook when the table does not fit the format (65536 rows with the titles, 256
// columns, about 6.7 MB), CannotOpen when the file cannot be written.
QString writeXlsTable(const ExportTable& table, const QString& path);

}  // namespace qor::office
