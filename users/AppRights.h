#pragma once

#include <QString>
#include <optional>

#include "core/library/LibraryKind.h"

namespace qor::data {
class Connection;
}
namespace qor::core {
struct UserState;
struct CurrentApp;
}  // namespace qor::core

namespace qor::users {

// A user's rights on one application, one usys_dispList row.
struct AppRights {
  bool add = false;
  bool remove = false;
  bool browse = false;
  bool update = false;
  bool print = false;
  bool exportData = false;
};

// The user's usys_dispList row for the application, when there is one. A missing
// usys_dispList is created with its repair statement and reads as no row.
std::optional<AppRights> FindAppRightsRow(data::Connection& connection, const QString& userName,
                                          int appId);

// The rights of the row; without a row the user has none.
AppRights GetAppRights(data::Connection& connection, const QString& userName, int appId);

struct UpdateRight {
  bool canUpdate = false;
  bool isOwner = false;
};

// Whether the user may change the current application's records: always in a bare library;
// its owner (usys_system.Owner) may; anyone else as the update right of the rights row says.
UpdateRight GetUpdateRight(data::Connection& connection, const core::UserState& user,
                           const core::CurrentApp& app, core::LibraryKind library);

}  // namespace qor::users
