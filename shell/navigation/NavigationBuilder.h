#pragma once

#include <QString>

#include "shell/navigation/NavigationNode.h"

namespace qor::data {
class Connection;
}

namespace qor::shell {

// Who looks at the navigation: decides which applications are shown.
struct NavigationViewer {
  QString userName;
  int level = 3;
  QString programFolder;  // relative external targets are looked for here
};

// Reads the application registry (usys_system) from code "0" down, siblings in display
// order and then in the order they were made, and builds the navigation the viewer sees.
// An application is shown to its owner, to system users, to users whose rights row grants
// browse or update, and, without a rights row, to everyone when it is shared. Rows under an
// application the viewer cannot see are attached to the node added last at that level (or
// the top when none was). Database errors reach the caller.
Navigation buildNavigation(data::Connection& connection, const NavigationViewer& viewer);

}  // namespace qor::shell
