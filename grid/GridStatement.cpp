#include "grid/GridStatement.h"

#include <QStringList>

#include "core/sql/LibrarySql.h"

namespace qor::grid {

namespace {

QString restrictionClause(const data::Connection& connection,
                          const DepartmentRestriction& restriction, data::Params& params) {
  params.append({QStringLiteral("HostGroup"), restriction.group});
  return core::quotedName(connection, restriction.field) + QStringLiteral(" = :HostGroup");
}

}  // namespace

BoundCondition bothConditions(const BoundCondition& first, const BoundCondition& second) {
  if (first.text.isEmpty()) return second;
  if (second.text.isEmpty()) return first;
  return {
      QLatin1Char('(') + first.text + QStringLiteral(") and (") + second.text + QLatin1Char(')'),
      first.params + second.params};
}

GridStatement gridStatement(const data::Connection& connection, const QString& table,
                            const QString& fieldList, const DepartmentRestriction& restriction,
                            const BoundCondition& condition) {
  const QString columns = fieldList.trimmed();
  GridStatement statement;
  statement.sql =
      QStringLiteral("select ") +
      (columns.isEmpty() ? QStringLiteral("*") : core::quotedNames(connection, columns)) +
      QStringLiteral(" from ") + core::quotedName(connection, table);
  QStringList conditions;
  if (!restriction.isEmpty())
    conditions << restrictionClause(connection, restriction, statement.params);
  if (!condition.text.isEmpty()) {
    conditions << QLatin1Char('(') + condition.text + QLatin1Char(')');
    statement.params += condition.params;
  }
  if (!conditions.isEmpty())
    statement.sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
  return statement;
}

BoundCondition groupTreeCondition(const data::Connection& connection, const QString& fullFilter,
                                  const DepartmentRestriction& restriction) {
  BoundCondition condition;
  condition.text = fullFilter.trimmed();
  if (restriction.isEmpty()) return condition;
  const QString clause = restrictionClause(connection, restriction, condition.params);
  condition.text = condition.text.isEmpty()
                       ? clause
                       : QLatin1Char('(') + condition.text + QStringLiteral(") and ") + clause;
  return condition;
}

}  // namespace qor::grid
