#include "core/records/RecordQueries.h"

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::core {

bool IsValueFree(data::Connection& connection, const QString& table, const QString& field,
                 const QVariant& value, int* matchCount) {
  const int found = connection
                        .scalar(QStringLiteral("Select count(*) from ") +
                                    quotedName(connection, table) + QStringLiteral(" where ") +
                                    quotedName(connection, field) + QStringLiteral("=:Hostvalue"),
                                {{QStringLiteral("Hostvalue"), value}})
                        .toInt();
  if (matchCount) *matchCount = found;
  return found == 0;
}

bool FieldExists(data::Connection& connection, const QString& table, const QString& field) {
  return connection.hasColumn(table.trimmed(), field.trimmed());
}

void OpenRecordsWhere(data::Connection& connection, std::unique_ptr<data::Recordset>& query,
                      const QString& table, const QString& field, const QVariant& value) {
  if (!query) query = std::make_unique<data::Recordset>(connection);
  query->close();
  query->setSql(QStringLiteral("select * from ") + quotedName(connection, table) +
                    QStringLiteral("  where ") + quotedName(connection, field) +
                    QStringLiteral("=:FieldValue"),
                {{QStringLiteral("FieldValue"), value}});
  query->open();
}

int CountRows(data::Connection& connection, const QString& table, const QString& field,
              const QString& condition, const data::Params& params) {
  // Every record counts, whatever the field holds.
  return connection
      .scalar(QStringLiteral("select count(*) from (select t.") + quotedName(connection, field) +
                  QStringLiteral(" from ") + quotedName(connection, table) + QStringLiteral(" t ") +
                  condition + QStringLiteral(") counted"),
              params)
      .toInt();
}

void AddDistinctValues(data::Connection& connection, const QString& table, const QString& field,
                       QStringList& strings) {
  forEachRow(connection,
             QStringLiteral("select distinct ") + quotedName(connection, field) +
                 QStringLiteral(" from ") + quotedName(connection, table),
             {}, [&](const data::Recordset& row) { strings.append(row.value(0).toString()); });
}

void DropNumberedTables(data::Connection& connection, const QString& name) {
  for (int n = 0; n <= 10; ++n) {
    const QString table = name + QString::number(n);
    // Most numbers were never used.
    if (connection.tableExists(table))
      connection.exec(QStringLiteral("drop table ") + quotedName(connection, table));
  }
}

}  // namespace qor::core
