/*
 * Reads from the open connection what the new-application wizard offers: the table names without
 * the system tables, a table's field names, and whether an application of the same mode already
 * uses a title.
 */
#include "definition/windows/NewAppSource.h"

#include "core/schema/SystemTables.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"

namespace qor::definition {

QStringList wizardTables(const data::Connection& connection) {
  return core::withoutSystemTables(connection.tables());
}

QStringList offeredFields(data::Connection& connection, const QString& table) {
  // "where 1=0" matches no rows, so the recordset gives only the field descriptions.
  const auto records = data::openRecordset(connection, QStringLiteral("select * from ") +
                                                           connection.dialect().quote(table) +
                                                           QStringLiteral(" where 1=0"));
  QStringList names;
  for (int i = 0; i < records->fieldCount(); ++i) {
    const data::Field& field = records->field(i);
    if (field.kind == data::FieldKind::AutoInc) continue;
    if (field.name.compare(QStringLiteral("ShareMemo"), Qt::CaseInsensitive) == 0) continue;
    names.append(field.name);
  }
  return names;
}

bool applicationTitleTaken(data::Connection& connection, const QString& title, NewAppMode mode) {
  // Grid applications are stored with Flag "1" and data forms with "0", so one title may exist
  // once for each kind.
  const QString flag = mode == NewAppMode::Grid ? QStringLiteral("1") : QStringLiteral("0");
  // The title counts as taken whenever the query returns a valid value, that is, when a matching
  // row exists.
  return connection
      .scalar(QStringLiteral("Select AppTitle from usys_system "
                             "Where AppTitle =:AppTitle and Flag =:HostFlag"),
              {{QStringLiteral("AppTitle"), title}, {QStringLiteral("HostFlag"), flag}})
      .isValid();
}

}  // namespace qor::definition
