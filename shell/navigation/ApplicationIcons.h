#pragma once

#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::shell {

// The icon index chosen for an application or group (usys_system.IconIndex, by title):
// the default when there is no row or none was chosen, 1 when the registry has no such
// column. Database errors reach the caller.
int iconOfApplication(data::Connection& connection, const QString& title, int defaultIndex);

// Stores the chosen icon index under the title.
void setIconOfApplication(data::Connection& connection, const QString& title, int index);

}  // namespace qor::shell
