#include "core/schema/TableDesigner.h"

#include <QStringList>

#include "core/dictionary/TypeWords.h"
#include "core/schema/TableDesignCheck.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/data/TableKeys.h"
#include "platform/data/TransactionGuard.h"

namespace qor::core {

namespace {

QString columnDefinition(const FieldDesign& field, const data::Dialect& dialect) {
  const QString definition = dialect.quote(field.name) + ' ' + dialect.columnType(serverTypeOf(field));
  if (isAutoNumberType(field.typeWord)) return definition;
  return definition + (field.key || field.required ? QStringLiteral(" NOT NULL")
                                                   : QStringLiteral(" NULL"));
}

void refuseProblem(const QString& problem) {
  if (!problem.isEmpty()) throw data::DataError(problem, data::DataErrorKind::BadInput);
}

}  // namespace

QString designedTableStatement(const TableDesign& design, const data::Dialect& dialect) {
  QStringList lines;
  QStringList keyColumns;
  for (const FieldDesign& field : design.fields) {
    lines.append(columnDefinition(field, dialect));
    if (field.key && !isAutoNumberType(field.typeWord)) keyColumns.append(dialect.quote(field.name));
  }
  if (!keyColumns.isEmpty()) lines.append("PRIMARY KEY (" + keyColumns.join(',') + ')');
  return "Create Table " + dialect.quote(design.tableName) + "(\n" + lines.join(",\n") + "\n)";
}

QList<FieldDesign> currentFields(data::Connection& connection, const QString& table) {
  // Only the table's fields are wanted, not its rows.
  const auto records =
      connection.query("select * from " + connection.dialect().quote(table) + " where 1=0");
  const QStringList keys = connection.tableKeys(table).primaryKey;
  QList<FieldDesign> fields;
  for (int i = 0; i < records->fieldCount(); ++i) {
    const data::Field& column = records->field(i);
    const QString typeWord = dictionaryTypeWord(column.kind);
    fields.append({column.name, typeWord, typeTakesWidth(typeWord) ? column.size : 0,
                   keys.contains(column.name, Qt::CaseInsensitive), column.required});
  }
  return fields;
}

void createDesignedTable(data::Connection& connection, const TableDesign& design) {
  refuseProblem(newTableProblem(design, connection.tables()));
  data::TransactionGuard transaction(connection);
  connection.exec(designedTableStatement(design, connection.dialect()));
  transaction.commit();
}

void addDesignedFields(data::Connection& connection, const QString& table,
                       const QList<FieldDesign>& fields) {
  if (!connection.tableExists(table))
    throw data::DataError(QStringLiteral("数据表「%1」不存在!").arg(table),
                          data::DataErrorKind::MissingObject);
  refuseProblem(addedFieldsProblem(table, fields, connection.columns(table)));
  const data::Dialect& dialect = connection.dialect();
  data::TransactionGuard transaction(connection);
  for (const FieldDesign& field : fields)
    connection.exec(dialect.addColumn(dialect.quote(table), columnDefinition(field, dialect)));
  transaction.commit();
}

}  // namespace qor::core
