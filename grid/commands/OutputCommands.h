#pragma once

#include <memory>

namespace qor::grid {

class GridCommands;
class GridContribution;
class GridSurface;

// Printing and export of the grid: 打印 and 打印预览 preview the grid as printed with the
// window's page texts (GridPrinter), 导出数据... and 数据导出 write it to a file of the
// format chosen (exportGrid). They take the places and rules of the placeholders they
// replace.
std::unique_ptr<GridContribution> contributeOutput(GridSurface& surface, GridCommands& commands);

}  // namespace qor::grid
