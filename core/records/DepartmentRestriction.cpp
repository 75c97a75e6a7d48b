#include "core/records/DepartmentRestriction.h"

#include "core/library/UserState.h"
#include "core/records/RecordQueries.h"

namespace qor::core {

DepartmentRestriction departmentRestriction(data::Connection& connection, const UserState& user,
                                            const QString& table, const QString& deptField) {
  const QString field = deptField.trimmed();
  if (user.level <= 1 || field.isEmpty() || table.isEmpty()) return {};
  if (!FieldExists(connection, table, field)) return {};
  return {field, user.group};
}

}  // namespace qor::core
