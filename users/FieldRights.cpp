#include "users/FieldRights.h"

#include <optional>

#include "core/sql/ExpectedErrors.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"

namespace qor::users {

namespace {

// The right column of the user's row for the field: nothing without a row or table (a row
// whose right is empty grants nothing).
std::optional<bool> fieldRight(data::Connection& connection, const QString& rightColumn,
                               const QString& userName, int appId, const QString& fieldName) {
  return core::unlessMissing(
      [&] {
        const auto row =
            core::firstRow(connection,
                           QStringLiteral("Select ") + rightColumn +
                               QStringLiteral(" FROM  usys_dispField where uId=:hostUid and "
                                              "Tableid=:hostTableID and FieldName=:HostFieldName"),
                           {{QStringLiteral("hostUid"), userName},
                            {QStringLiteral("hostTableID"), appId},
                            {QStringLiteral("HostFieldName"), fieldName}});
        return row ? std::optional<bool>(row->at(0).toBool()) : std::nullopt;
      },
      std::optional<bool>());
}

}  // namespace

bool IsFieldWriteDenied(data::Connection& connection, const QString& userName, int appId,
                        const QString& fieldName) {
  const std::optional<bool> right =
      fieldRight(connection, QStringLiteral("WriteRight"), userName, appId, fieldName);
  return right.has_value() && !*right;
}

bool IsFieldReadable(data::Connection& connection, const QString& userName, int appId,
                     const QString& fieldName) {
  return fieldRight(connection, QStringLiteral("ReadRight"), userName, appId, fieldName)
      .value_or(true);
}

}  // namespace qor::users
