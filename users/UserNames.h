#pragma once

#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::users {

// The names of every user, trimmed, one per line (CR LF between them), for the login
// window's list; empty when the library has no usys_Users.
QString GetUserNames(data::Connection& connection);

}  // namespace qor::users
