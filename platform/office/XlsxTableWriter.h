#pragma once

#include <QString>

namespace qor::office {

class ExportTable;

// How the cells of a workbook hold their values.
enum class XlsxCells {
  // Numbers as numbers, dates and times as such with a date or time format, booleans as
  // booleans, everything else as the text shown.
  Typed,
  // Every cell the text shown, so the spreadsheet program reads nothing as a number.
  TextOnly,
};

// An Excel workbook (.xlsx) written with libxlsxwriter in its constant-memory mode: the
// sheet "sheet1", the titles in the first row, then a row per table row; a picture column
// gives "图象". Returns what the file could not keep whole (texts cut to a cell's 32767
// characters), or nothing. Throws DataError: NotSupported beyond 1048576 rows or 16384
// columns, CannotOpen when the file cannot be written.
QString writeXlsxTable(const ExportTable& table, const QString& path,
                       XlsxCells cells = XlsxCells::Typed);

}  // namespace qor::office
