#pragma once

#include <memory>

namespace qor::grid {

class GridCommands;
class GridContribution;
class GridSurface;

// 视图 (the custom view of the application's fields) and 修改表结构... (the table designer,
// for system users). Both build the window anew, so neither is offered while a record is
// being edited: the record would be lost.
std::unique_ptr<GridContribution> contributeTableView(GridSurface& surface, GridCommands& commands);

}  // namespace qor::grid
