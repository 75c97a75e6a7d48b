#include "core/dictionary/DictionaryMaintenance.h"

#include "core/dictionary/LibrarySql.h"
#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "platform/data/Field.h"
#include "platform/data/FieldKind.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"

namespace qor::core {
namespace {

void renameRefs(const AppContext& context, const QString& metaTable, const QString& column,
                const QString& oldTitle, const QString& newTitle) {
  sharedConnection(context).exec(
      QStringLiteral("Update ") + quotedName(context, metaTable) + QStringLiteral(" Set ") +
          quotedName(context, column) + QStringLiteral("=:HostNewTitle\n where ") +
          quotedName(context, column) + QStringLiteral("=:HostOldTitle"),
      {{QStringLiteral("HostNewTitle"), newTitle}, {QStringLiteral("HostOldTitle"), oldTitle}});
}

bool isCharacterField(data::FieldKind kind) {
  return kind == data::FieldKind::String || kind == data::FieldKind::FixedChar ||
         kind == data::FieldKind::WideString;
}

}  // namespace

void RenameTableNameRefs(const AppContext& context, const QString& metaTable, const QString& oldTitle,
                         const QString& newTitle) {
  renameRefs(context, metaTable, QStringLiteral("TableName"), oldTitle, newTitle);
}

void RenameAppNameRefs(const AppContext& context, const QString& metaTable, const QString& oldTitle,
                       const QString& newTitle) {
  renameRefs(context, metaTable, QStringLiteral("AppName"), oldTitle, newTitle);
}

void RegisterTextFields(const AppContext& context, const QString& tableName) {
  data::Connection& connection = sharedConnection(context);
  // Only the table's fields are wanted, not its rows.
  const auto table = connection.query(QStringLiteral("select * from ") + quotedName(context, tableName) +
                                      QStringLiteral(" where 1=0"));
  const QString off = connection.dialect().booleanLiteral(false);
  const QString insert =
      librarySql(context, QStringLiteral("insert into {usys_dict} ({TableName},{EField},{IsDefine},{IsNull},"
                                         "{AutoAdd},{isUnique},{readonly},{DocFile},{ChooseInput},{Radio},"
                                         "{CountFlag}) values (:Table,:Field,1,%1,%1,%1,%1,%1,%1,%1,%1)"))
          .arg(off);
  data::TransactionGuard transaction(connection);
  for (int i = 0; i < table->fieldCount(); ++i) {
    const data::Field& field = table->field(i);
    if (!isCharacterField(field.kind)) continue;
    connection.exec(insert, {{QStringLiteral("Table"), tableName},
                             {QStringLiteral("Field"), field.name}});
  }
  transaction.commit();
}

}  // namespace qor::core
