/*
 * Moves the grid's header sections so that the named fields come first in the given order. For
 * fields B, A over columns A, B, C, B is moved to place 0 and then A to place 1, so the header
 * shows B, A, C.
 */
#include "definition/windows/ColumnOrder.h"

#include <QHeaderView>
#include <QTableView>

#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"

namespace qor::definition {

void showColumnsInOrder(QTableView& grid, const data::RecordsetModel& model,
                        const QStringList& fields) {
  QHeaderView* header = grid.horizontalHeader();
  int place = 0;
  for (const QString& name : fields) {
    const int field = model.recordset().fieldIndex(name);
    for (int column = 0; column < model.columnCount(); ++column)
      if (model.fieldIndexOfColumn(column) == field)
        header->moveSection(header->visualIndex(column), place++);
  }
}

}  // namespace qor::definition
