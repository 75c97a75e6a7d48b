#pragma once

#include <QString>

namespace qor::core {
struct AppContext;
}

namespace qor::shell {

// The login check against usys_Users: true only when the user's row exists, the password
// matches (an empty password matches a stored empty or NULL one) and the stored name
// equals the typed one exactly, case included; then the current user, level and group
// are taken from the row. Otherwise the user state stays as it was.
bool checkLogin(core::AppContext& context, const QString& name, const QString& password);

// Whether usys_Users holds a user of that name.
bool userExists(core::AppContext& context, const QString& name);

}  // namespace qor::shell
