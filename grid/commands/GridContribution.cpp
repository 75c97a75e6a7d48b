/*
 * Keeps one process-wide list of grid contributors in the order they were added. Each is kept
 * under a number that counts up from 1 and is never given out again, so removing one by its number
 * leaves the others and their order as they were.
 */
#include "grid/commands/GridContribution.h"

#include <algorithm>
#include <utility>

namespace qor::grid {
namespace {

struct Added {
  int number;
  GridContributor contributor;
};

std::vector<Added>& added() {
  static std::vector<Added> contributors;
  return contributors;
}

}  // namespace

int addGridContributor(GridContributor contributor) {
  static int last = 0;
  added().push_back({++last, std::move(contributor)});
  return last;
}

void removeGridContributor(int number) {
  std::erase_if(added(), [number](const Added& entry) { return entry.number == number; });
}

// Returns a copy, so a list already handed out does not change when contributors are later added
// or removed.
std::vector<GridContributor> gridContributors() {
  std::vector<GridContributor> contributors;
  for (const Added& entry : added()) contributors.push_back(entry.contributor);
  return contributors;
}

}  // namespace qor::grid
