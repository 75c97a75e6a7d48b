#pragma once

#include <QString>

#include "grid/windows/GridHost.h"

namespace qor::core {
struct AppContext;
}

namespace qor::grid {

// The navigation tree reuses the grid window opened last; the bar and the menu open another.
enum class GridReuse { ReuseRecent, OpenNew };

// Opens the current application of the context in a grid window: an MDI child of the main
// window in a bare library, a stay-on-top window otherwise, a plain window when the program
// was started with "{debug}".
void openGridWindow(core::AppContext& context, const GridHost& host, const QString& table,
                    const QString& title, const QString& baseFilter, GridReuse reuse);

// The caption of the grid window opened last, empty when none is open.
QString recentGridTitle();

}  // namespace qor::grid
