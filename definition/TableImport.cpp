#include "definition/TableImport.h"

#include <QDateTime>
#include <QStringList>

#include "definition/ImportStatement.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/LoadedRows.h"
#include "platform/data/Params.h"
#include "platform/data/TransactionGuard.h"

namespace qor::definition {

namespace {

// The insert of one row into the new table, the source's auto-numbers left to the key.
struct RowInsert {
  QString sql;
  std::vector<int> sourceColumns;
};

RowInsert rowInsert(const data::Dialect& dialect, const QString& table,
                    const std::vector<data::Field>& fields) {
  RowInsert insert;
  QStringList names;
  QStringList values;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].kind == data::FieldKind::AutoInc) continue;
    insert.sourceColumns.push_back(int(i));
    names << dialect.quote(fields[i].name);
    values << QStringLiteral(":p%1").arg(i);
  }
  insert.sql = QStringLiteral("insert into %1 (%2) values (%3)")
                   .arg(dialect.quote(table), names.join(QStringLiteral(", ")),
                        values.join(QStringLiteral(", ")));
  return insert;
}

// A time of day goes into a date-and-time column (see ImportStatement.h) on Jet's day zero,
// as Jet itself stores times.
QVariant importedValue(const data::Field& field, const QVariant& value) {
  if (field.kind != data::FieldKind::Time || value.typeId() != QMetaType::QTime) return value;
  return QDateTime(QDate(1899, 12, 30), value.toTime());
}

int copyRows(const data::LoadedRows& rows, data::Connection& library, const QString& table) {
  const RowInsert insert = rowInsert(library.dialect(), table, rows.fields);
  if (insert.sourceColumns.empty()) return 0;
  for (int row = 0; row < rows.rowCount; ++row) {
    data::Params params;
    for (int column : insert.sourceColumns)
      params.append({QStringLiteral("p%1").arg(column),
                     importedValue(rows.fields[size_t(column)], rows.columns[size_t(column)].value(row))});
    library.exec(insert.sql, params);
  }
  return rows.rowCount;
}

}  // namespace

QString importTargetName(const QString& sourceTable) {
  QString name = sourceTable;
  const qsizetype dollar = name.indexOf(u'$');
  if (dollar >= 0) name.remove(dollar, 1);
  return name;
}

TableImportResult importTable(data::Connection& source, const QString& sourceTable,
                              data::Connection& library, const QString& target, ImportRows rows,
                              const ReplaceQuestion& replace) {
  const data::Dialect& dialect = library.dialect();
  const bool replacing = library.tableExists(target);
  if (replacing && !replace(target)) return {};
  const data::LoadedRows loaded =
      source.load(QStringLiteral("select * from ") + source.dialect().quote(sourceTable));
  // The old table goes in the same transaction, so a failed import leaves it as it was.
  data::TransactionGuard transaction(library);
  if (replacing) library.exec(QStringLiteral("drop table ") + dialect.quote(target));
  library.exec(createTableStatement(dialect, target, loaded.fields));
  const int copied = rows == ImportRows::Copy ? copyRows(loaded, library, target) : 0;
  transaction.commit();
  return {true, copied};
}

}  // namespace qor::definition
