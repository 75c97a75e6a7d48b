#pragma once

#include <QString>

namespace qor::shell {

// What a click on one of the navigation views hands to the dispatch that opens
// applications. The views check their own preconditions (a node is selected, it is not a
// directory, the tree has the focus) before they hand anything on.
struct NavigationEntry {
  enum class Source { TreeDoubleClick, TreeClick, BarButton, MenuItem };
  Source source = Source::TreeDoubleClick;
  QString caption;  // as shown; a menu caption may still carry its "(&X)" accelerator
  int image = 0;    // the node kind's image index (0 directory ... 9 missing file, 10+ file icon)
  int parentImage = -1;   // tree entries: the parent node's image, -1 at the top level
  int id = 0;             // tree entries: usys_system.id of the node's row, 0 otherwise
  bool external = false;  // bar buttons of external applications (tag -1)
};

}  // namespace qor::shell
