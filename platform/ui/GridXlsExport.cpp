#include "platform/ui/GridXlsExport.h"

#include <QHeaderView>
#include <QTableView>

#include "platform/data/VariantTypes.h"
#include "platform/office/XlsWriter.h"

namespace qor::ui {

bool exportGridToXls(const QTableView& grid, const QString& path, QString* error,
                     QString* warning) {
  office::XlsWriter writer;
  const QAbstractItemModel* model = grid.model();
  const QHeaderView* header = grid.horizontalHeader();
  int sheetColumn = 0;
  for (int visual = 0; model && visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (header->isSectionHidden(column)) continue;
    writer.setCell(0, sheetColumn, model->headerData(column, Qt::Horizontal, Qt::DisplayRole));
    // About seven pixels to a character of the default font.
    writer.setColumnWidth(sheetColumn, header->sectionSize(column) / 7.0);
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, column);
      const QVariant value = model->data(index, Qt::EditRole);
      writer.setCell(row + 1, sheetColumn,
                     data::isNumberVariant(value) ? value : model->data(index, Qt::DisplayRole));
    }
    ++sheetColumn;
  }
  if (writer.save(path)) {
    if (warning) *warning = writer.warningString();
    return true;
  }
  if (error) *error = writer.errorString();
  return false;
}

}  // namespace qor::ui
