#include "core/schema/TableStatement.h"

#include <QStringList>

#include "core/schema/TableLayout.h"
#include "platform/data/Dialect.h"

namespace qor::core {

namespace {

QString nullsSuffix(Nulls nulls) {
  switch (nulls) {
    case Nulls::Null:
      return QStringLiteral(" NULL");
    case Nulls::NotNull:
      return QStringLiteral(" NOT NULL");
    case Nulls::Default:
      break;
  }
  return {};
}

}  // namespace

QString createTableStatement(const TableLayout& table, const data::Dialect& dialect) {
  QStringList lines;
  for (const ColumnLayout& column : table.columns)
    lines.append(dialect.quote(column.name) + QLatin1Char(' ') +
                 dialect.columnType(column.serverType) + nullsSuffix(column.nulls));
  return QStringLiteral("Create Table ") + dialect.quote(table.name) + QStringLiteral("(\n") +
         lines.join(QStringLiteral(",\n")) + QStringLiteral("\n)");
}

QString insertUserStatement(const QString& usersTable, const data::Dialect& dialect) {
  QStringList columns;
  for (const char* name : {"uid", "ulevel", "pwd", "descrip"})
    columns.append(dialect.quote(QLatin1String(name)));
  return QStringLiteral("insert into ") + dialect.quote(usersTable) + QStringLiteral("(") +
         columns.join(QLatin1Char(',')) + QStringLiteral(") Values(:uid,:ulevel,:pwd,:descrip)");
}

data::Params insertUserParams(const UserSeedRow& row) {
  return {{QStringLiteral("uid"), row.uid},
          {QStringLiteral("ulevel"), row.ulevel},
          {QStringLiteral("pwd"), row.pwd},
          {QStringLiteral("descrip"), row.descrip}};
}

}  // namespace qor::core
