#include "users/RightsSettings.h"

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"

namespace qor::users {

namespace {

AppRights allRights(bool granted) { return {granted, granted, granted, granted, granted, granted}; }

bool anyRight(const AppRights& r) {
  return r.add || r.remove || r.browse || r.update || r.print || r.exportData;
}

}  // namespace

QList<ApplicationRights> readApplicationRights(data::Connection& connection,
                                               const QString& userName) {
  QList<ApplicationRights> applications;
  core::forEachRow(connection,
                   QStringLiteral("SELECT distinct apptitle,ID,shareflag FROM  usys_system  "
                                  "where Flag<>'' order by ID"),
                   {}, [&](const data::Recordset& row) {
                     ApplicationRights app;
                     app.title = row.value(0).toString().trimmed();
                     app.appId = row.value(1).toInt();
                     app.shared = row.value(2).toBool();
                     applications.append(app);
                   });
  for (ApplicationRights& app : applications)
    app.rights = FindAppRightsRow(connection, userName, app.appId).value_or(allRights(app.shared));
  return applications;
}

void insertAppRightsRow(data::Connection& connection, int appId, const QString& userName,
                        const AppRights& rights) {
  connection.exec(
      QStringLiteral(
          "insert into  usys_dispList "
          "(Appid,browseRight,updateRight,addright,exportright,printright,deleteright,UserId) "
          "Values(:appid,:R,:w,:a,:e,:p,:d,:UserID)"),
      {{QStringLiteral("appid"), appId},
       {QStringLiteral("R"), rights.browse},
       {QStringLiteral("w"), rights.update},
       {QStringLiteral("a"), rights.add},
       {QStringLiteral("e"), rights.exportData},
       {QStringLiteral("p"), rights.print},
       {QStringLiteral("d"), rights.remove},
       {QStringLiteral("UserID"), userName}});
}

void saveApplicationRights(data::Connection& connection, const QString& userName,
                           const QList<ApplicationRights>& applications) {
  data::TransactionGuard transaction(connection);
  connection.exec(QStringLiteral("delete FROM  usys_dispList where userid=:hostuserid"),
                  {{QStringLiteral("hostuserid"), userName}});
  for (const ApplicationRights& app : applications) {
    if (!app.shared && !anyRight(app.rights)) continue;
    insertAppRightsRow(connection, app.appId, userName, app.rights);
  }
  transaction.commit();
}

}  // namespace qor::users
