#include "users/UserNames.h"

#include <QStringList>

#include "core/sql/ExpectedErrors.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::users {

QString GetUserNames(data::Connection& connection) {
  return core::unlessMissing(
      [&] {
        QStringList names;
        core::forEachRow(
            connection, QStringLiteral("Select uid  from  usys_users"), {},
            [&](const data::Recordset& row) { names.append(row.value(0).toString().trimmed()); });
        return names.join(QStringLiteral("\r\n"));
      },
      QString());
}

}  // namespace qor::users
