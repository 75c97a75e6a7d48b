/*
 * Shows a recordset in a grid with only the listed fields visible, each under its title and in
 * list order. Listed fields the recordset lacks are skipped.
 */
#include "definition/windows/TitledColumns.h"

#include "definition/windows/ColumnOrder.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/DataGrid.h"

namespace qor::definition {

void showTitledColumns(ui::DataGrid& grid, const std::shared_ptr<data::Recordset>& records,
                       const QList<TitledColumn>& columns, const ui::MoveRunner& runMove) {
  // Every field is hidden first, so only the listed ones appear.
  for (int i = 0; i < records->fieldCount(); ++i) records->field(i).visible = false;
  QStringList order;
  for (const TitledColumn& column : columns) {
    const int index = records->fieldIndex(column.field);
    if (index < 0) continue;
    records->field(index).visible = true;
    records->field(index).displayLabel = column.title;
    order.append(column.field);
  }
  QAbstractItemModel* former = grid.model();
  const data::RecordsetModel* model = ui::showRecordsInGrid(grid, records, runMove);
  // The grid's old model is deleted only after the new one has replaced it.
  delete former;
  showColumnsInOrder(grid, *model, order);
}

}  // namespace qor::definition
