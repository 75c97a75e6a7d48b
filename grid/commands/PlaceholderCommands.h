#pragma once

#include <memory>

namespace qor::grid {

class GridCommands;
class GridContribution;
class GridSurface;

// The commands whose windows are not part of qordesk yet (打印, 查询, 统计, 导出, 数据窗体, ...):
// each tells the user so. The library that brings a command's window registers its name.
std::unique_ptr<GridContribution> contributePlaceholders(GridSurface& surface,
                                                         GridCommands& commands);

}  // namespace qor::grid
