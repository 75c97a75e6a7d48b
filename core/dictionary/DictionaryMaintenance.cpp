#include "core/dictionary/DictionaryMaintenance.h"

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Field.h"
#include "platform/data/FieldKind.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"

namespace qor::core {
namespace {

void renameRefs(data::Connection& connection, const QString& metaTable, const QString& column,
                const QString& oldTitle, const QString& newTitle) {
  connection.exec(
      QStringLiteral("Update ") + quotedName(connection, metaTable) + QStringLiteral(" Set ") +
          quotedName(connection, column) + QStringLiteral("=:HostNewTitle\n where ") +
          quotedName(connection, column) + QStringLiteral("=:HostOldTitle"),
      {{QStringLiteral("HostNewTitle"), newTitle}, {QStringLiteral("HostOldTitle"), oldTitle}});
}

bool isCharacterField(data::FieldKind kind) {
  return kind == data::FieldKind::String || kind == data::FieldKind::FixedChar ||
         kind == data::FieldKind::WideString;
}

}  // namespace

void RenameTableNameRefs(data::Connection& connection, const QString& metaTable,
                         const QString& oldTitle, const QString& newTitle) {
  renameRefs(connection, metaTable, QStringLiteral("TableName"), oldTitle, newTitle);
}

void RenameAppNameRefs(data::Connection& connection, const QString& metaTable,
                       const QString& oldTitle, const QString& newTitle) {
  renameRefs(connection, metaTable, QStringLiteral("AppName"), oldTitle, newTitle);
}

void RegisterTextFields(data::Connection& connection, const QString& tableName) {
  // Only the table's fields are wanted, not its rows.
  const auto table = data::openRecordset(connection, QStringLiteral("select * from ") +
                                                         quotedName(connection, tableName) +
                                                         QStringLiteral(" where 1=0"));
  const QString off = connection.dialect().booleanLiteral(false);
  const QString insert =
      librarySql(connection,
                 QStringLiteral("insert into {usys_dict} ({TableName},{EField},{IsDefine},{IsNull},"
                                "{AutoAdd},{isUnique},{readonly},{DocFile},{ChooseInput},{Radio},"
                                "{CountFlag}) values (:Table,:Field,1,%1,%1,%1,%1,%1,%1,%1,%1)"))
          .arg(off);
  data::TransactionGuard transaction(connection);
  for (int i = 0; i < table->fieldCount(); ++i) {
    const data::Field& field = table->field(i);
    if (!isCharacterField(field.kind)) continue;
    connection.exec(insert,
                    {{QStringLiteral("Table"), tableName}, {QStringLiteral("Field"), field.name}});
  }
  transaction.commit();
}

}  // namespace qor::core
