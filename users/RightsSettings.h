#pragma once

#include <QList>
#include <QString>

#include "users/AppRights.h"

namespace qor::data {
class Connection;
}

namespace qor::users {

// One application as the rights window shows it for a user.
struct ApplicationRights {
  int appId = 0;
  QString title;
  bool shared = false;  // usys_system.ShareFlag
  AppRights rights;
};

// Every application node (directories have none), in the order they were made, with the
// user's rights row; a shared application without a row shows all six rights, any other
// none, so that saving grants a shared application unless its rights were cleared.
QList<ApplicationRights> readApplicationRights(data::Connection& connection,
                                               const QString& userName);

// One rights row of usys_dispList: the user's rights on the application.
void insertAppRightsRow(data::Connection& connection, int appId, const QString& userName,
                        const AppRights& rights);

// Replaces the user's rights rows, all or nothing: one row for every application that is
// shared (even with no right, which then denies it) or has at least one right.
void saveApplicationRights(data::Connection& connection, const QString& userName,
                           const QList<ApplicationRights>& applications);

}  // namespace qor::users
