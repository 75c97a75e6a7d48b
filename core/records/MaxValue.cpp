#include "core/records/MaxValue.h"

#include "core/dictionary/LibrarySql.h"
#include "core/library/AppContext.h"
#include "platform/data/Connection.h"

namespace qor::core {

QString GetMaxValue(const AppContext& context, const QString& keyField, const QString& table,
                    const QString& field, const QString& extraCondition, const QVariant& keyValue) {
  QString sql = QStringLiteral("Select max(") + quotedName(context, field) + QStringLiteral(") from ") +
                quotedName(context, table) + u'\n';
  data::Params params;
  const QString deptField = context.app.deptField.trimmed();
  if (!keyField.isEmpty()) {
    sql += QStringLiteral(" where ") + quotedName(context, keyField) + QStringLiteral("=:Hostfield");
    params.append({QStringLiteral("Hostfield"), keyValue});
    if (!extraCondition.trimmed().isEmpty()) sql += QStringLiteral("\n and ") + extraCondition;
  } else if (!extraCondition.trimmed().isEmpty()) {
    sql += QStringLiteral(" where ") + extraCondition;
  } else if (context.user.level <= 1 && !deptField.isEmpty()) {
    sql += QStringLiteral(" where ") + quotedName(context, deptField) + QStringLiteral("=:HostGroup");
    params.append({QStringLiteral("HostGroup"), context.user.group});
  }
  return sharedConnection(context).scalar(sql, params).toString();
}

}  // namespace qor::core
