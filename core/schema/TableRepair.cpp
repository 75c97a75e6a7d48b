#include "core/schema/TableRepair.h"

#include <QList>
#include <stdexcept>

#include "core/schema/CreationScript.h"
#include "core/schema/TableLayout.h"
#include "core/schema/TableStatement.h"
#include "platform/data/Connection.h"
#include "platform/data/TransactionGuard.h"

namespace qor::core {

namespace {

struct RepairStatement {
  QString table;
  QStringList columns;
};

const QList<RepairStatement>& repairStatements() {
  static const QList<RepairStatement> statements = {
      {"usys_Users", {"id", "uid", "pwd", "ulevel", "ugroup", "descrip"}},
      {"usys_displist",
       {"Appid", "UserID", "browseRight", "updateRight", "addRight", "deleteRight",
        "printRight", "exportRight"}},
      {"usys_dict",
       {"id", "EField", "Type", "FieldSize", "Fieldkey", "Cfield", "EqualField", "TableName",
        "Range", "IsNull", "AutoAdd", "isUnique", "readonly", "choosegrid", "IsDefine", "RField",
        "childField", "DocFile", "FromTable", "FromFieldName", "DefaultValue", "ChooseInput",
        "Maxvalue", "Minvalue", "Radio", "CountFlag", "DisplayFormat", "Digit"}},
      {"usys_dotab", {"Tableid", "TableName", "AppName", "DotName"}},
      {"usys_dotab1", {"Tableid", "Field", "BookMark"}},
      {"usys_dispfield", {"Uid", "TableID", "FieldName", "WriteRight", "ReadRight"}},
      {"usys_mastdetail",
       {"ID", "MField1", "MField2", "SecondTable", "FieldList", "DetailId", "FormData", "DField1",
        "DField2", "DetailTitle", "sFilter"}},
      {"usys_log", {"编号", "应用名称", "类型", "用户", "日期", "时间"}},
      {"usys_inform", {"ID", "Title", "Content", "Editor", "InformDate", "ShareMemo"}},
      {"usys_inform1", {"ID", "UserName", "AlreadyRead"}},
  };
  return statements;
}

// The users a rebuilt usys_Users gets; the old descriptions and the two-quote passwords
// of "user" and "guest" are those of the original repair statement.
const QList<UserSeedRow>& repairSeedUsers() {
  static const QList<UserSeedRow> users = {{"admin", "0", "", "系统用户"},
                                           {"user", "1", "\"\"", "普通用户"},
                                           {"guest", "2", "\"\"", "共享用户"}};
  return users;
}

const RepairStatement& repairStatement(const QString& tableName) {
  for (const RepairStatement& statement : repairStatements())
    if (statement.table.compare(tableName, Qt::CaseInsensitive) == 0) return statement;
  throw std::invalid_argument("no repair statement for " + tableName.toStdString());
}

}  // namespace

const QStringList& repairableTables() {
  static const QStringList names = [] {
    QStringList list;
    for (const RepairStatement& statement : repairStatements()) list.append(statement.table);
    return list;
  }();
  return names;
}

TableLayout repairLayout(const QString& tableName) {
  const RepairStatement& statement = repairStatement(tableName);
  const TableLayout* script = creationScriptTable(statement.table);
  TableLayout layout{statement.table, {}};
  for (const QString& name : statement.columns) layout.columns.append(*script->column(name));
  return layout;
}

void repairTable(data::Connection& connection, const QString& tableName) {
  const TableLayout layout = repairLayout(tableName);
  data::TransactionGuard transaction(connection);
  connection.exec(createTableStatement(layout, connection.dialect()));
  if (layout.name == QLatin1String("usys_Users")) {
    const QString insert = insertUserStatement(layout.name, connection.dialect());
    for (const UserSeedRow& row : repairSeedUsers()) connection.exec(insert, insertUserParams(row));
  }
  transaction.commit();
}

}  // namespace qor::core
