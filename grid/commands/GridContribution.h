#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace qor::grid {

class GridCommands;
class GridSurface;

// A collaborator of a grid window that registered commands and keeps the state they work
// on; the window tells it what happens to the application it shows.
class GridContribution {
 public:
  virtual ~GridContribution() = default;

  // A new record set is on the grid (opened for an application, a span, a view change).
  virtual void recordsOpened() {}
  // The grid's columns got their kinds (read-only, pick lists) anew.
  virtual void columnsBuilt() {}
  // The window is about to close: false keeps it open.
  virtual bool mayClose() { return true; }
};

// Makes a contribution for one grid window: registers its commands and returns the object
// that keeps their state (null when they need none).
using GridContributor =
    std::function<std::unique_ptr<GridContribution>(GridSurface& surface, GridCommands& commands)>;

// The contributors every grid window built from now on runs, after its own: printing,
// export, statistics, queries, data forms and templates add theirs from their own
// libraries before the first grid window is opened. A command they register under the
// name of a placeholder takes the placeholder's place.
// Taking a contributor out again (a library unloaded) needs the number it was added under.
int addGridContributor(GridContributor contributor);
void removeGridContributor(int number);
std::vector<GridContributor> gridContributors();

}  // namespace qor::grid
