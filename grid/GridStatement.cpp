#include "grid/GridStatement.h"

#include <QRegularExpression>

#include "core/sql/LibrarySql.h"

namespace qor::grid {

GridStatement gridStatement(const data::Connection& connection, const QString& table,
                            const QString& fieldList, const DepartmentRestriction& restriction,
                            const QString& tail) {
  const QString columns = fieldList.trimmed();
  GridStatement statement;
  statement.sql = QStringLiteral("select ") +
                  (columns.isEmpty() ? QStringLiteral("*") : core::quotedNames(connection, columns)) +
                  QStringLiteral(" from ") + core::quotedName(connection, table);
  if (!restriction.isEmpty()) {
    statement.sql += QStringLiteral(" where ") + core::quotedName(connection, restriction.field) +
                     QStringLiteral(" = :HostGroup");
    statement.params.append({QStringLiteral("HostGroup"), restriction.group});
  }
  statement.sql += QStringLiteral("\n ") + tail;
  return statement;
}

QString recordFilter(const QString& fullFilter) {
  // "is not null" is left as it is: read as "= not null" it would no longer parse.
  static const QRegularExpression is(QStringLiteral(" IS (?!NOT )"),
                                     QRegularExpression::CaseInsensitiveOption);
  return QString(fullFilter).replace(is, QStringLiteral(" = "));
}

}  // namespace qor::grid
