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
      {QStringLiteral("usys_Users"),
       {QStringLiteral("id"), QStringLiteral("uid"), QStringLiteral("pwd"),
        QStringLiteral("ulevel"), QStringLiteral("ugroup"), QStringLiteral("descrip")}},
      {QStringLiteral("usys_displist"),
       {QStringLiteral("Appid"), QStringLiteral("UserID"), QStringLiteral("browseRight"),
        QStringLiteral("updateRight"), QStringLiteral("addRight"), QStringLiteral("deleteRight"),
        QStringLiteral("printRight"), QStringLiteral("exportRight")}},
      {QStringLiteral("usys_dict"), {QStringLiteral("id"),
                                     QStringLiteral("EField"),
                                     QStringLiteral("Type"),
                                     QStringLiteral("FieldSize"),
                                     QStringLiteral("Fieldkey"),
                                     QStringLiteral("Cfield"),
                                     QStringLiteral("EqualField"),
                                     QStringLiteral("TableName"),
                                     QStringLiteral("Range"),
                                     QStringLiteral("IsNull"),
                                     QStringLiteral("AutoAdd"),
                                     QStringLiteral("isUnique"),
                                     QStringLiteral("readonly"),
                                     QStringLiteral("choosegrid"),
                                     QStringLiteral("IsDefine"),
                                     QStringLiteral("RField"),
                                     QStringLiteral("childField"),
                                     QStringLiteral("DocFile"),
                                     QStringLiteral("FromTable"),
                                     QStringLiteral("FromFieldName"),
                                     QStringLiteral("DefaultValue"),
                                     QStringLiteral("ChooseInput"),
                                     QStringLiteral("Maxvalue"),
                                     QStringLiteral("Minvalue"),
                                     QStringLiteral("Radio"),
                                     QStringLiteral("CountFlag"),
                                     QStringLiteral("DisplayFormat"),
                                     QStringLiteral("Digit")}},
      {QStringLiteral("usys_dotab"),
       {QStringLiteral("Tableid"), QStringLiteral("TableName"), QStringLiteral("AppName"),
        QStringLiteral("DotName")}},
      {QStringLiteral("usys_dotab1"),
       {QStringLiteral("Tableid"), QStringLiteral("Field"), QStringLiteral("BookMark")}},
      {QStringLiteral("usys_dispfield"),
       {QStringLiteral("Uid"), QStringLiteral("TableID"), QStringLiteral("FieldName"),
        QStringLiteral("WriteRight"), QStringLiteral("ReadRight")}},
      {QStringLiteral("usys_mastdetail"),
       {QStringLiteral("ID"), QStringLiteral("MField1"), QStringLiteral("MField2"),
        QStringLiteral("SecondTable"), QStringLiteral("FieldList"), QStringLiteral("DetailId"),
        QStringLiteral("FormData"), QStringLiteral("DField1"), QStringLiteral("DField2"),
        QStringLiteral("DetailTitle"), QStringLiteral("sFilter")}},
      {QStringLiteral("usys_log"),
       {QStringLiteral("编号"), QStringLiteral("应用名称"), QStringLiteral("类型"),
        QStringLiteral("用户"), QStringLiteral("日期"), QStringLiteral("时间")}},
      {QStringLiteral("usys_inform"),
       {QStringLiteral("ID"), QStringLiteral("Title"), QStringLiteral("Content"),
        QStringLiteral("Editor"), QStringLiteral("InformDate"), QStringLiteral("ShareMemo")}},
      {QStringLiteral("usys_inform1"),
       {QStringLiteral("ID"), QStringLiteral("UserName"), QStringLiteral("AlreadyRead")}},
  };
  return statements;
}

// The users a rebuilt usys_Users gets; the old descriptions and the two-quote passwords
// of "user" and "guest" are those of the original repair statement.
const QList<UserSeedRow>& repairSeedUsers() {
  static const QList<UserSeedRow> users = {{QStringLiteral("admin"), QStringLiteral("0"),
                                            QStringLiteral(""), QStringLiteral("系统用户")},
                                           {QStringLiteral("user"), QStringLiteral("1"),
                                            QStringLiteral("\"\""), QStringLiteral("普通用户")},
                                           {QStringLiteral("guest"), QStringLiteral("2"),
                                            QStringLiteral("\"\""), QStringLiteral("共享用户")}};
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
