#pragma once

#include <QString>

namespace qor::core {
struct AppContext;
}

namespace qor::shell {

// The online table usys_online: one row per user and computer, shared by every copy of
// the program working on the library; a read-only library has no rows written. Failures
// throw the data layer's error.

// The computer name recorded in the table (at most 15 characters, empty when unknown).
QString computerName();

// After a login: creates the row of the current user on this computer when there is none
// and marks it online with one more login.
void markOnline(core::AppContext& context);
// At re-login and exit: marks the current user on this computer offline.
void markOffline(core::AppContext& context);

}  // namespace qor::shell
