#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "platform/ui/RecordGrid.h"

namespace qor::data {
class Recordset;
}
namespace qor::ui {
class DataGrid;
}

namespace qor::definition {

struct TitledColumn {
  QString field;
  QString title;
};

// Shows the opened records in the grid with only these columns, in this order and under
// these titles; the grid's former model goes.
void showTitledColumns(ui::DataGrid& grid, const std::shared_ptr<data::Recordset>& records,
                       const QList<TitledColumn>& columns, const ui::MoveRunner& runMove);

}  // namespace qor::definition
