#include "users/UserLevels.h"

namespace qor::users {

const QStringList& userLevelNames() {
  static const QStringList names = {QStringLiteral("系统用户"), QStringLiteral("管理用户"),
                                    QStringLiteral("部门用户"), QStringLiteral("普通用户")};
  return names;
}

QString systemUserLevelName() { return userLevelNames().first(); }

}  // namespace qor::users
