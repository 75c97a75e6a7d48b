#include "grid/DuplicateGroups.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"

namespace qor::grid {

bool isComparableKind(data::FieldKind kind) {
  return !data::isBlobKind(kind) && kind != data::FieldKind::Memo &&
         kind != data::FieldKind::FmtMemo;
}

QString duplicateGroupsSql(const data::Dialect& dialect, const QString& table,
                           const QStringList& fields) {
  QStringList names;
  for (const QString& field : fields) names.append(dialect.quote(field));
  const QString fieldList = names.join(u',');
  return QStringLiteral("select ") + fieldList + QStringLiteral(",count(*) from ") +
         dialect.quote(table) + QStringLiteral(" group by ") + fieldList +
         QStringLiteral(" having count(*)>1");
}

std::unique_ptr<data::Recordset> findDuplicateGroups(data::Connection& connection,
                                                     const QString& table,
                                                     const QStringList& fields) {
  const QString sql = duplicateGroupsSql(connection.dialect(), table, fields);
  try {
    return data::openRecordset(connection, sql);
  } catch (const data::DataError& error) {
    // Once more: the next statement reconnects a server that dropped the session.
    if (!error.is(data::DataErrorKind::ConnectionLost)) throw;
    return data::openRecordset(connection, sql);
  }
}

}  // namespace qor::grid
