#pragma once

#include <QString>

namespace qor::core {

// Who is logged in. Levels: 0 system user (unrestricted), 1 administrative user,
// 2 department user, 3 ordinary user; 3 also while nobody is logged in.
struct UserState {
  QString userName;
  int level = 3;
  QString group;  // the user's department
  bool locked = false;
  QString clockText;
  QString programFolder;
};

}  // namespace qor::core
