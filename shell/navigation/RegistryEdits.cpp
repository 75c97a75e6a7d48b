#include "shell/navigation/RegistryEdits.h"

#include "core/records/NextCode.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"

namespace qor::shell {
namespace {

const QString kFirstLetterCode = QStringLiteral("A00001");

}  // namespace

QString nextNodeCode(data::Connection& connection) {
  const QString next = core::NextCode(
      connection.scalar(QStringLiteral("select max(child) from usys_system")).toString());
  return next == u"10" ? kFirstLetterCode : next;
}

int nextDisplayOrder(data::Connection& connection, const QString& parentCode) {
  const QVariant last =
      connection.scalar(QStringLiteral("select max(DispId) from usys_system where Parent=:parent"),
                        {{QStringLiteral("parent"), parentCode}});
  return last.isNull() ? 0 : last.toInt() + 1;
}

int addDirectory(data::Connection& connection, const QString& parentCode) {
  const QString code = nextNodeCode(connection);
  connection.exec(QStringLiteral("insert into usys_system (Parent, child, AppTitle, DispId) "
                                 "values (:parent, :child, :title, :order)"),
                  {{QStringLiteral("parent"), parentCode},
                   {QStringLiteral("child"), code},
                   {QStringLiteral("title"), QStringLiteral("新目录")},
                   {QStringLiteral("order"), nextDisplayOrder(connection, parentCode)}});
  return idOfCode(connection, code);
}

int idOfCode(data::Connection& connection, const QString& code) {
  return connection
      .scalar(QStringLiteral("select max(id) from usys_system where child=:child"),
              {{QStringLiteral("child"), code}})
      .toInt();
}

bool titleExists(data::Connection& connection, const QString& title) {
  return connection
             .scalar(QStringLiteral("select count(*) from usys_system where AppTitle=:title"),
                     {{QStringLiteral("title"), title}})
             .toInt() > 0;
}

void renameDirectory(data::Connection& connection, int id, const QString& title) {
  connection.exec(QStringLiteral("update usys_system set AppTitle=:title where id=:id"),
                  {{QStringLiteral("title"), title}, {QStringLiteral("id"), id}});
}

void renameApplication(data::Connection& connection, int id, const QString& oldTitle,
                       const QString& newTitle) {
  data::TransactionGuard transaction(connection);
  renameDirectory(connection, id, newTitle);
  const data::Params titles{{QStringLiteral("newTitle"), newTitle},
                            {QStringLiteral("oldTitle"), oldTitle}};
  connection.exec(
      QStringLiteral("update usys_dict set TableName=:newTitle where TableName=:oldTitle"), titles);
  for (const QString& templates : {QStringLiteral("usys_dotab"), QStringLiteral("usys_xlstab")})
    connection.exec(QStringLiteral("update ") + templates +
                        QStringLiteral(" set AppName=:newTitle where AppName=:oldTitle"),
                    titles);
  transaction.commit();
}

void deleteRow(data::Connection& connection, int id) {
  connection.exec(QStringLiteral("delete from usys_system where id=:id"),
                  {{QStringLiteral("id"), id}});
}

QString codeOf(data::Connection& connection, int id) {
  const QString code = connection
                           .scalar(QStringLiteral("select child from usys_system where id=:id"),
                                   {{QStringLiteral("id"), id}})
                           .toString()
                           .trimmed();
  return code.isEmpty() ? QStringLiteral("0") : code;
}

void moveRow(data::Connection& connection, int movedId, int targetId) {
  connection.exec(
      QStringLiteral("update usys_system set Parent=:parent where id=:id"),
      {{QStringLiteral("parent"), codeOf(connection, targetId)}, {QStringLiteral("id"), movedId}});
}

QStringList siblingTitles(data::Connection& connection, int id) {
  const auto rows = data::openRecordset(
      connection,
      QStringLiteral("select AppTitle from usys_system where Parent="
                     "(select Parent from usys_system where id=:id) order by ") +
          QLatin1String(kSiblingOrder),
      {{QStringLiteral("id"), id}});
  QStringList titles;
  for (int row = 0; row < rows->recordCount(); ++row) titles << rows->valueAt(row, 0).toString();
  return titles;
}

void writeOrder(data::Connection& connection, const QStringList& titles) {
  data::TransactionGuard transaction(connection);
  for (qsizetype position = 0; position < titles.size(); ++position)
    connection.exec(
        QStringLiteral("update usys_system set DispId=:position where AppTitle=:title"),
        {{QStringLiteral("position"), int(position)}, {QStringLiteral("title"), titles[position]}});
  transaction.commit();
}

int addExternalApplication(data::Connection& connection, const QString& title,
                           const QString& target, const QString& owner, const QString& parentCode) {
  const QString code = nextNodeCode(connection);
  connection.exec(
      QStringLiteral("insert into usys_system (AppTitle, ExeFileName, Owner, Flag, OrderID, "
                     "Parent, child, DispId) values (:title, :target, :owner, '2', 0, :parent, "
                     ":child, :order)"),
      {{QStringLiteral("title"), title},
       {QStringLiteral("target"), target},
       {QStringLiteral("owner"), owner},
       {QStringLiteral("parent"), parentCode},
       {QStringLiteral("child"), code},
       {QStringLiteral("order"), nextDisplayOrder(connection, parentCode)}});
  return idOfCode(connection, code);
}

void updateExternalApplication(data::Connection& connection, int id, const QString& title,
                               const QString& target) {
  connection.exec(
      QStringLiteral("update usys_system set AppTitle=:title, ExeFileName=:target where id=:id"),
      {{QStringLiteral("title"), title},
       {QStringLiteral("target"), target},
       {QStringLiteral("id"), id}});
}

}  // namespace qor::shell
