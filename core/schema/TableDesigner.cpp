#include "core/schema/TableDesigner.h"

#include <QStringList>

#include "core/schema/TableDesignCheck.h"
#include "core/schema/TypeWords.h"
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
  const QString definition =
      dialect.quote(field.name) + QLatin1Char(' ') + dialect.columnType(serverTypeOf(field));
  if (isAutoNumberType(field.typeWord)) return definition;
  return definition +
         (field.key || field.required ? QStringLiteral(" NOT NULL") : QStringLiteral(" NULL"));
}

// The dictionary rows of the applications over the table: renamed fields keep their
// descriptions, dropped ones lose them.
void followInDictionary(data::Connection& connection, const QString& table,
                        const TableChange& change) {
  if (!connection.tableExists(QStringLiteral("usys_dict")) ||
      !connection.tableExists(QStringLiteral("usys_system")))
    return;  // a library without a dictionary
  const QString ofTable =
      QStringLiteral(" TableName in (select AppTitle from usys_system where FirstTable=:table)");
  for (const FieldRename& rename : change.renamed)
    connection.exec(
        QStringLiteral("update usys_dict set EField=:to where EField=:from and") + ofTable,
        {{QStringLiteral("to"), rename.to},
         {QStringLiteral("from"), rename.from},
         {QStringLiteral("table"), table}});
  for (const QString& dropped : change.dropped)
    connection.exec(QStringLiteral("delete from usys_dict where EField=:field and") + ofTable,
                    {{QStringLiteral("field"), dropped}, {QStringLiteral("table"), table}});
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
    if (field.key && !isAutoNumberType(field.typeWord))
      keyColumns.append(dialect.quote(field.name));
  }
  if (!keyColumns.isEmpty())
    lines.append(QStringLiteral("PRIMARY KEY (") + keyColumns.join(QLatin1Char(',')) +
                 QLatin1Char(')'));
  return QStringLiteral("Create Table ") + dialect.quote(design.tableName) + QStringLiteral("(\n") +
         lines.join(QStringLiteral(",\n")) + QStringLiteral("\n)");
}

QList<FieldDesign> currentFields(data::Connection& connection, const QString& table) {
  // Only the table's fields are wanted, not its rows.
  const auto records = data::openRecordset(connection, QStringLiteral("select * from ") +
                                                           connection.dialect().quote(table) +
                                                           QStringLiteral(" where 1=0"));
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
  changeDesignedTable(connection, table, {{}, {}, fields});
}

void changeDesignedTable(data::Connection& connection, const QString& table,
                         const TableChange& change) {
  if (!connection.tableExists(table))
    throw data::DataError(QStringLiteral("数据表「%1」不存在!").arg(table),
                          data::DataErrorKind::MissingTable);
  refuseProblem(tableChangeProblem(table, change, currentFields(connection, table)));
  const data::Dialect& dialect = connection.dialect();
  data::TransactionGuard transaction(connection);
  for (const FieldRename& rename : change.renamed)
    connection.exec(dialect.renameColumn(table, rename.from, rename.to));
  for (const QString& dropped : change.dropped) connection.exec(dialect.dropColumn(table, dropped));
  for (const FieldDesign& field : change.added)
    connection.exec(dialect.addColumn(dialect.quote(table), columnDefinition(field, dialect)));
  followInDictionary(connection, table, change);
  transaction.commit();
}

}  // namespace qor::core
