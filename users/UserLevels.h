#pragma once

#include <QString>
#include <QStringList>

namespace qor::users {

// The level names in level order: usys_Users.ulevel is the index ("0" system user) and
// descrip the name shown in user management.
const QStringList& userLevelNames();

// The descrip of system users, who need no rights.
QString systemUserLevelName();

}  // namespace qor::users
