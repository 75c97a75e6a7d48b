#pragma once

#include <memory>

namespace qor::grid {
class GridCommands;
class GridContribution;
class GridSurface;
}  // namespace qor::grid

namespace qor::stats {

// Statistics and queries on a grid window: 统计 opens the statistics window, 查询 shows or
// hides the query panel, 查询项目 chooses its fields, and 查询... narrows the rows through
// the query dialog (pressed again, every row of the window shows again).
std::unique_ptr<grid::GridContribution> contributeStatistics(grid::GridSurface& surface,
                                                             grid::GridCommands& commands);

// Adds the contribution to every grid window opened from now on (at start-up).
void installStatistics();

}  // namespace qor::stats
