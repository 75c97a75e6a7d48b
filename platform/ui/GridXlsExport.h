#pragma once

#include <QString>

class QTableView;

namespace qor::ui {

// Saves what a grid shows as an .xls workbook: the column titles in the first row, then
// every row of the grid's model in its current order, columns in their on-screen order
// (hidden columns left out), as writeXlsTable writes a GridExportTable of the whole grid:
// numbers stay numbers, picture columns give "图象", everything else is the shown text.
// False with a message in `error` when the file cannot be written; after a successful
// export `warning` holds what the file could not keep whole (texts longer than a cell
// holds), or nothing.
bool exportGridToXls(const QTableView& grid, const QString& path, QString* error,
                     QString* warning = nullptr);

}  // namespace qor::ui
