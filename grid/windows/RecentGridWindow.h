#pragma once

namespace qor::grid {

class TfrmDBGrid;

// The grid window created last, which the main window's commands and the navigation tree
// use; null when it has been closed.
TfrmDBGrid* recentGridWindow();
void setRecentGridWindow(TfrmDBGrid* window);
// Clears the reference when it names this window.
void forgetGridWindow(const TfrmDBGrid* window);

}  // namespace qor::grid
