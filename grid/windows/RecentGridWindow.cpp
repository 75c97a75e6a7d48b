#include "grid/windows/RecentGridWindow.h"

namespace qor::grid {
namespace {
TfrmDBGrid* recent = nullptr;
}

TfrmDBGrid* recentGridWindow() { return recent; }

void setRecentGridWindow(TfrmDBGrid* window) { recent = window; }

void forgetGridWindow(const TfrmDBGrid* window) {
  if (recent == window) recent = nullptr;
}

}  // namespace qor::grid
