#include "definition/DictionaryGenerator.h"

#include "core/schema/TypeWords.h"
#include "core/sql/LibrarySql.h"
#include "definition/ApplicationMainTable.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "platform/data/TableKeys.h"
#include "platform/data/TransactionGuard.h"

namespace qor::definition {
namespace {

// A column the table declares NOT NULL must be filled in, unless the engine fills it (an
// auto-number) or it is the key, which the table keeps filled and unique by itself.
bool mustBeFilled(const data::Field& field, const data::TableKeys& keys) {
  return keys.notNull.contains(field.name, Qt::CaseInsensitive) &&
         !keys.primaryKey.contains(field.name, Qt::CaseInsensitive) &&
         !keys.autoIncrement.contains(field.name, Qt::CaseInsensitive) &&
         field.kind != data::FieldKind::AutoInc;
}

// The insert of one generated row: its values and "IsNull" bound, every other flag of the
// library's dictionary off (a dictionary rebuilt by its repair statement lacks the newer
// flags).
QString generatedRowInsert(data::Connection& connection) {
  QStringList flags{QStringLiteral("AutoAdd"),     QStringLiteral("isUnique"),
                    QStringLiteral("ChooseInput"), QStringLiteral("Radio"),
                    QStringLiteral("DocFile"),     QStringLiteral("CountFlag")};
  for (const char* column : {"Event", "readonly", "fvtSum", "fvtAvg", "fvtCount", "choosegrid"})
    if (connection.hasColumn(QStringLiteral("usys_dict"), QLatin1String(column)))
      flags.append(QLatin1String(column));
  QString columns =
      core::librarySql(connection, QStringLiteral("{TableName},{EField},{Cfield},{Type},{FieldSize}"
                                                  ",{IsDefine},{Maxvalue},{Minvalue}")) +
      u',' + core::quotedName(connection, QStringLiteral("IsNull"));
  QString values = QStringLiteral(":Title,:Field,:Field,:Type,:Size,1,0,0,:Required");
  const QString off = connection.dialect().booleanLiteral(false);
  for (const QString& flag : flags) {
    columns += u',' + core::quotedName(connection, flag);
    values += u',' + off;
  }
  return core::librarySql(connection, QStringLiteral("insert into {usys_dict} (")) + columns +
         QStringLiteral(") values (") + values + u')';
}

}  // namespace

int generateDictionaryRows(data::Connection& connection, const QString& appTitle) {
  const auto table = applicationMainTable(connection, appTitle);
  if (!table) return 0;
  const auto fields = data::openRecordset(
      connection, QStringLiteral("select * from ") + core::quotedName(connection, table->name) +
                      QStringLiteral(" where 1=0"));
  const data::TableKeys keys = connection.tableKeys(table->name);
  const QString insert = generatedRowInsert(connection);
  data::TransactionGuard transaction(connection);
  int written = 0;
  for (int i = 0; i < fields->fieldCount(); ++i) {
    const data::Field& field = fields->field(i);
    if (!table->mentions(field.name)) continue;
    const QString type = core::dictionaryTypeWord(field.kind);
    connection.exec(insert,
                    {{QStringLiteral("Title"), appTitle},
                     {QStringLiteral("Field"), field.name},
                     {QStringLiteral("Type"), type.isEmpty() ? QVariant() : QVariant(type)},
                     {QStringLiteral("Size"), field.size ? QVariant(field.size) : QVariant()},
                     {QStringLiteral("Required"), mustBeFilled(field, keys)}});
    ++written;
  }
  transaction.commit();
  return written;
}

}  // namespace qor::definition
