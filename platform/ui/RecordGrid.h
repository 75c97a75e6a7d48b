#pragma once

#include <functional>
#include <memory>

namespace qor::data {
class Recordset;
class RecordsetModel;
}  // namespace qor::data
namespace qor::ui {

class DataGrid;

// Shows the recordset in the grid, the grid's current row being the current record both
// ways. A move the grid asks for is handed to `runMove`, which runs it and shows a
// database failure (moving leaves an edited row, posting it); a row that could not be
// left stays current.
using MoveRunner = std::function<void(const std::function<void()>& move)>;
data::RecordsetModel* showRecordsInGrid(ui::DataGrid& grid,
                                        std::shared_ptr<data::Recordset> records,
                                        const MoveRunner& runMove);

}  // namespace qor::ui
