#pragma once

#include <QList>
#include <QString>

#include "users/AppRights.h"

namespace qor::data {
class Connection;
}
namespace qor::core {
struct UserState;
}

namespace qor::definition {

struct AppProperties;

// Whether the logged-in user may set the users' rights on the application: it must have a
// table, and the user must be a system user or the application's owner.
bool mayGrantAppRights(data::Connection& connection, const core::UserState& user,
                       const AppProperties& app);

// One user's line of the access-control page. A system user or the application's owner
// always has all six rights; their lines are fixed and never saved.
struct UserAppRights {
  QString userName;
  bool fixed = false;
  users::AppRights rights;
};

// Every user in order of level: fixed lines for system users and the owner, the others with
// their usys_dispList row or, without one, all rights or none as the application is shared.
QList<UserAppRights> readUserAppRights(data::Connection& connection, const AppProperties& app);

// Replaces the application's rights rows, all or nothing, with one row for every line that
// is not fixed, also when it grants nothing.
void saveUserAppRights(data::Connection& connection, int appId, const QList<UserAppRights>& lines);

}  // namespace qor::definition
