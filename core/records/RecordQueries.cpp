#include "core/records/RecordQueries.h"

#include "core/dictionary/LibrarySql.h"
#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

namespace qor::core {

bool IsValueFree(const AppContext& context, const QString& table, const QString& field,
                 const QVariant& value, int* matchCount) {
  const int found = sharedConnection(context)
                        .scalar(QStringLiteral("Select count(*) from ") + quotedName(context, table) +
                                    QStringLiteral(" where ") + quotedName(context, field) +
                                    QStringLiteral("=:Hostvalue"),
                                {{QStringLiteral("Hostvalue"), value}})
                        .toInt();
  if (matchCount) *matchCount = found;
  return found == 0;
}

bool FieldExists(const AppContext& context, const QString& table, const QString& field) {
  try {
    sharedConnection(context).exec(QStringLiteral("select count(*) from ") + quotedName(context, table) +
                                   QStringLiteral(" where ") + quotedName(context, field) +
                                   QStringLiteral(" <>null"));
    return true;
  } catch (const data::DataError&) {
    return false;
  }
}

void OpenRecordsWhere(const AppContext& context, std::unique_ptr<data::Recordset>& query,
                      const QString& table, const QString& field, const QVariant& value) {
  if (!query) query = std::make_unique<data::Recordset>(sharedConnection(context));
  query->close();
  query->setSql(QStringLiteral("select * from ") + quotedName(context, table) + QStringLiteral("  where ") +
                    quotedName(context, field) + QStringLiteral("=:FieldValue"),
                {{QStringLiteral("FieldValue"), value}});
  query->open();
}

int CountRows(const AppContext& context, const QString& table, const QString& field,
              const QString& condition, const data::Params& params) {
  // Every record counts, whatever the field holds.
  return sharedConnection(context)
      .scalar(QStringLiteral("select count(*) from (select t.") + quotedName(context, field) +
                  QStringLiteral(" from ") + quotedName(context, table) + QStringLiteral(" t ") + condition +
                  QStringLiteral(") counted"),
              params)
      .toInt();
}

void AddDistinctValues(const AppContext& context, const QString& table, const QString& field,
                       QStringList& strings) {
  forEachRow(context,
             QStringLiteral("select distinct ") + quotedName(context, field) + QStringLiteral(" from ") +
                 quotedName(context, table),
             {}, [&](const data::Recordset& row) { strings.append(row.value(0).toString()); });
}

void DropNumberedTables(const AppContext& context, const QString& name) {
  for (int n = 0; n <= 10; ++n) {
    try {
      sharedConnection(context).exec(QStringLiteral("drop table ") + quotedName(context, name + QString::number(n)));
    } catch (const data::DataError&) {
      // Most numbers were never used.
    }
  }
}

}  // namespace qor::core
