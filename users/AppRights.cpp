#include "users/AppRights.h"

#include "core/library/AppContext.h"
#include "core/schema/TableRepair.h"
#include "core/sql/ExpectedErrors.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

namespace qor::users {

namespace {

const QString kRightsTable = QStringLiteral("usys_dispList");

// A right whose column the table lacks is not granted.
bool right(const data::Recordset& row, const char* column) {
  const int field = row.fieldIndex(QLatin1String(column));
  return field >= 0 && row.value(field).toBool();
}

AppRights rightsOf(const data::Recordset& row) {
  AppRights rights;
  rights.add = right(row, "addright");
  rights.remove = right(row, "deleteright");
  rights.browse = right(row, "browseRight");
  rights.update = right(row, "updateRight");
  rights.print = right(row, "printright");
  rights.exportData = right(row, "exportright");
  return rights;
}

// A library without the rights table gets it back, empty; one open read-only keeps
// doing without it.
void recreateMissingRightsTable(data::Connection& connection) {
  if (connection.isReadOnly() || connection.tableExists(kRightsTable)) return;
  core::repairTable(connection, kRightsTable);
}

}  // namespace

std::optional<AppRights> FindAppRightsRow(data::Connection& connection, const QString& userName,
                                          int appId) {
  std::unique_ptr<data::Recordset> rows;
  try {
    rows = data::openRecordset(
        connection,
        QStringLiteral("select * from  usys_dispList where UserId=:UserID and AppId=:AppID"),
        {{QStringLiteral("UserID"), userName}, {QStringLiteral("AppID"), appId}});
  } catch (const data::DataError& error) {
    if (!error.is(data::DataErrorKind::MissingTable)) throw;
    recreateMissingRightsTable(connection);
    return std::nullopt;
  }
  if (rows->isEmpty()) return std::nullopt;
  rows->first();
  return rightsOf(*rows);
}

AppRights GetAppRights(data::Connection& connection, const QString& userName, int appId) {
  return FindAppRightsRow(connection, userName, appId).value_or(AppRights());
}

UpdateRight GetUpdateRight(data::Connection& connection, const core::UserState& user,
                           const core::CurrentApp& app, core::LibraryKind library) {
  if (library == core::LibraryKind::Bare) return {true, true};
  const bool owner = core::unlessMissing(
      [&] {
        return !data::openRecordset(
                    connection,
                    QStringLiteral("select AppTitle,UserName from usys_system  where "
                                   "apptitle=:HostTitle and Owner=:HostOwner "),
                    {{QStringLiteral("HostTitle"), app.title},
                     {QStringLiteral("HostOwner"), user.userName}})
                    ->isEmpty();
      },
      false);
  if (owner) return {true, true};
  const std::optional<AppRights> row = FindAppRightsRow(connection, user.userName, app.number);
  return {row && row->update, false};
}

}  // namespace qor::users
