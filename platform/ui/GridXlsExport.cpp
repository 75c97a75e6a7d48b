#include "platform/ui/GridXlsExport.h"

#include "platform/data/DataError.h"
#include "platform/office/XlsTableWriter.h"
#include "platform/ui/GridExportTable.h"

namespace qor::ui {

bool exportGridToXls(const QTableView& grid, const QString& path, QString* error,
                     QString* warning) {
  try {
    const QString cut = office::writeXlsTable(GridExportTable(grid, GridPart::Whole), path);
    if (warning) *warning = cut;
    return true;
  } catch (const data::DataError& failure) {
    if (error) *error = failure.message();
    return false;
  }
}

}  // namespace qor::ui
