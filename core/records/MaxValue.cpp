#include "core/records/MaxValue.h"

#include "core/library/UserState.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"

namespace qor::core {

QString GetMaxValue(data::Connection& connection, const QString& keyField, const QString& table,
                    const QString& field, const QString& extraCondition, const QVariant& keyValue,
                    const UserState& user, const QString& deptField,
                    const data::Params& extraParams) {
  QString sql = QStringLiteral("Select max(") + quotedName(connection, field) +
                QStringLiteral(") from ") + quotedName(connection, table) + u'\n';
  data::Params params = extraParams;
  const QString department = deptField.trimmed();
  if (!keyField.isEmpty()) {
    sql += QStringLiteral(" where ") + quotedName(connection, keyField) +
           QStringLiteral("=:Hostfield");
    params.append({QStringLiteral("Hostfield"), keyValue});
    if (!extraCondition.trimmed().isEmpty()) sql += QStringLiteral("\n and ") + extraCondition;
  } else if (!extraCondition.trimmed().isEmpty()) {
    sql += QStringLiteral(" where ") + extraCondition;
  } else if (user.level <= 1 && !department.isEmpty()) {
    sql += QStringLiteral(" where ") + quotedName(connection, department) +
           QStringLiteral("=:HostGroup");
    params.append({QStringLiteral("HostGroup"), user.group});
  }
  return connection.scalar(sql, params).toString();
}

}  // namespace qor::core
