#include "core/schema/TableStatement.h"

#include <QStringList>

#include "core/schema/TableLayout.h"
#include "platform/data/Dialect.h"

namespace qor::core {

namespace {

QString nullsSuffix(Nulls nulls) {
  switch (nulls) {
    case Nulls::Null: return QStringLiteral(" NULL");
    case Nulls::NotNull: return QStringLiteral(" NOT NULL");
    case Nulls::Default: break;
  }
  return {};
}

}  // namespace

QString createTableStatement(const TableLayout& table, const data::Dialect& dialect) {
  QStringList lines;
  for (const ColumnLayout& column : table.columns)
    lines.append(dialect.quote(column.name) + ' ' + dialect.columnType(column.serverType) +
                 nullsSuffix(column.nulls));
  return "Create Table " + dialect.quote(table.name) + "(\n" + lines.join(",\n") + "\n)";
}

QString insertUserStatement(const QString& usersTable, const data::Dialect& dialect) {
  QStringList columns;
  for (const char* name : {"uid", "ulevel", "pwd", "descrip"}) columns.append(dialect.quote(name));
  return "insert into " + dialect.quote(usersTable) + "(" + columns.join(',') +
         ") Values(:uid,:ulevel,:pwd,:descrip)";
}

data::Params insertUserParams(const UserSeedRow& row) {
  return {{"uid", row.uid}, {"ulevel", row.ulevel}, {"pwd", row.pwd}, {"descrip", row.descrip}};
}

}  // namespace qor::core
