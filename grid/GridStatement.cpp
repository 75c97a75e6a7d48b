#include "grid/GridStatement.h"

#include <QRegularExpression>

#include "core/library/UserState.h"
#include "core/records/RecordQueries.h"
#include "core/sql/LibrarySql.h"

namespace qor::grid {

DepartmentRestriction departmentRestriction(data::Connection& connection,
                                            const core::UserState& user, const QString& table,
                                            const QString& deptField) {
  const QString field = deptField.trimmed();
  if (user.level <= 1 || field.isEmpty() || table.isEmpty()) return {};
  if (!core::FieldExists(connection, table, field)) return {};
  return {field, user.group};
}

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
