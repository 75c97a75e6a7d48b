#include "shell/UserAccounts.h"

#include "core/library/AppContext.h"
#include "core/library/UserPasswords.h"
#include "platform/data/Connection.h"

namespace qor::shell {

bool checkLogin(core::AppContext& context, const QString& name, const QString& password) {
  const auto user = core::checkUserPassword(*context.connection, name, password);
  if (!user) return false;
  context.user.level = user->level;
  context.user.userName = user->uid;
  context.user.group = user->group;
  return true;
}

bool userExists(core::AppContext& context, const QString& name) {
  return context.connection
             ->scalar(QStringLiteral("SELECT count(*) FROM  usys_Users where uId =:userID"),
                      {{QStringLiteral("userID"), name}})
             .toInt() > 0;
}

}  // namespace qor::shell
