/*
 * Decides who may grant rights on an application, and loads and saves every user's six application
 * rights in usys_dispList. System users (level 0) and the application's owner get fixed lines
 * holding all rights. Saving removes the application's rows and writes rows only for the other
 * users, so fixed users never have rows.
 */
#include "definition/AppUserRights.h"

#include "core/library/UserState.h"
#include "core/sql/LibrarySql.h"
#include "definition/AppProperties.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"
#include "users/RightsSettings.h"

namespace qor::definition {

namespace {

users::AppRights allRights(bool granted) {
  return {granted, granted, granted, granted, granted, granted};
}

bool isOwner(data::Connection& connection, int appId, const QString& userName) {
  return core::hasRow(connection,
                      QStringLiteral("SELECT AppTitle,owner FROM  usys_system where ID=:AppId "
                                     " and owner=:HostOwner"),
                      {{QStringLiteral("AppId"), appId}, {QStringLiteral("HostOwner"), userName}});
}

}  // namespace

bool mayGrantAppRights(data::Connection& connection, const core::UserState& user,
                       const AppProperties& app) {
  // An application without a main table takes no rights, even from a system user.
  if (app.firstTable.trimmed().isEmpty()) return false;
  if (user.level == 0) return true;
  return connection
             .scalar(QStringLiteral("select count(*) FROM  usys_system where ID=:AppId and "
                                    "owner=:hostowner"),
                     {{QStringLiteral("AppId"), app.appId},
                      {QStringLiteral("hostowner"), user.userName}})
             .toInt() > 0;
}

QList<UserAppRights> readUserAppRights(data::Connection& connection, const AppProperties& app) {
  QList<UserAppRights> lines;
  QStringList systemUsers;
  core::forEachRow(connection,
                   QStringLiteral("SELECT uid,ulevel FROM  usys_users order by Ulevel "), {},
                   [&](const data::Recordset& row) {
                     UserAppRights line;
                     line.userName = row.value(0).toString().trimmed();
                     // The level is compared as trimmed text, so only a value that reads exactly 0
                     // marks a system user.
                     if (row.value(1).toString().trimmed() == QStringLiteral("0"))
                       systemUsers.append(line.userName);
                     lines.append(line);
                   });
  for (UserAppRights& line : lines) {
    line.fixed =
        systemUsers.contains(line.userName) || isOwner(connection, app.appId, line.userName);
    line.rights = line.fixed ? allRights(true)
                             : users::FindAppRightsRow(connection, line.userName, app.appId)
                                   .value_or(allRights(app.shared));
  }
  return lines;
}

void saveUserAppRights(data::Connection& connection, int appId, const QList<UserAppRights>& lines) {
  data::TransactionGuard transaction(connection);
  connection.exec(QStringLiteral("delete FROM usys_dispList where AppId=:AppId"),
                  {{QStringLiteral("AppId"), appId}});
  for (const UserAppRights& line : lines) {
    // Fixed lines are skipped whatever rights they hold, so any edits made to them are discarded.
    if (line.fixed) continue;
    users::insertAppRightsRow(connection, appId, line.userName, line.rights);
  }
  transaction.commit();
}

}  // namespace qor::definition
