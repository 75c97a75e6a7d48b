#include "grid/ReadableFields.h"

#include "core/library/AppContext.h"
#include "platform/data/Recordset.h"
#include "users/AppRights.h"
#include "users/FieldRights.h"

namespace qor::grid {

FieldReadable readableFields(data::Connection& connection, const core::UserState& user,
                             const core::CurrentApp& app, const core::ConnectionState& state) {
  const bool readsAll = state.bareLibrary || user.level == 0 ||
                        users::GetUpdateRight(connection, user, app, state.libraryKind()).isOwner;
  if (readsAll) return [](const QString&) { return true; };
  return [&connection, userName = user.userName, appId = app.number](const QString& field) {
    return users::IsFieldReadable(connection, userName, appId, field);
  };
}

QStringList unreadableFields(const data::Recordset& records, const FieldReadable& readable) {
  QStringList hidden;
  for (int field = 0; field < records.fieldCount(); ++field)
    if (!readable(records.field(field).name)) hidden.append(records.field(field).name);
  return hidden;
}

}  // namespace qor::grid
