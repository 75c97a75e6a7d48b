#pragma once

#include <QList>
#include <QString>

#include "grid/CalculatedColumns.h"

namespace qor::data {
class Recordset;
}
namespace qor::settings {
class IniFile;
}
namespace qor::ui {
class DataGrid;
}

namespace qor::grid {

class GridRecordsModel;

// The calculated columns of a grid window: the settings' CalcFieldCount columns of an
// application after the table's own, each showing the text of its expression for the
// record of its row.
class CalculatedColumnSet {
 public:
  // Reads the columns of the application from the settings and adds them to the records
  // before they open, in place of those read for the application shown before.
  void addTo(data::Recordset& records, const settings::IniFile& settings, const QString& appTitle);
  // Gives the model the expression of each column.
  void showIn(GridRecordsModel& model, const data::Recordset& records) const;
  // Makes the columns visible and read-only under their captions, appending them to the
  // fields shown.
  void show(data::Recordset& records, QList<int>& shownFields) const;
  // Columns named in the settings keep a narrow width of their own.
  void size(ui::DataGrid& grid, const GridRecordsModel& model,
            const data::Recordset& records) const;

 private:
  QList<CalculatedColumn> columns_;
};

}  // namespace qor::grid
