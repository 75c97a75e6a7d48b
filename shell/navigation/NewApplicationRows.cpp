#include "shell/navigation/NewApplicationRows.h"

#include <QDate>

#include "definition/windows/NewAppResult.h"
#include "platform/data/Connection.h"
#include "shell/navigation/RegistryEdits.h"

namespace qor::shell {
namespace {

// Inserts the row with the given columns (placeholders named after them); answers its id.
int insertRow(data::Connection& connection, data::Params values) {
  QStringList columns;
  QStringList placeholders;
  for (const auto& [column, value] : values) {
    columns << column;
    placeholders << QLatin1Char(':') + column;
  }
  connection.exec(QStringLiteral("insert into usys_system (") + columns.join(QStringLiteral(", ")) +
                      QStringLiteral(") values (") + placeholders.join(QStringLiteral(", ")) +
                      QLatin1Char(')'),
                  values);
  return idOfCode(connection, values.first().second.toString());
}

// The columns both kinds of application write, the node code first.
data::Params commonColumns(data::Connection& connection, const definition::NewAppResult& app,
                           const QString& user, const QString& parentCode, const QString& flag) {
  return {{QStringLiteral("child"), nextNodeCode(connection)},
          {QStringLiteral("parent"), parentCode},
          {QStringLiteral("DispId"), nextDisplayOrder(connection, parentCode)},
          {QStringLiteral("AppTitle"), app.title},
          {QStringLiteral("FirstTable"), app.mainTable},
          {QStringLiteral("FirstFieldlist"), app.fieldList},
          {QStringLiteral("Flag"), flag},
          {QStringLiteral("UserName"), user},
          {QStringLiteral("ShareFlag"), app.shared},
          {QStringLiteral("ShortCut"), app.fieldShortcuts},
          {QStringLiteral("CountFlag"), false},
          {QStringLiteral("ExtTable"), app.externalTable},
          {QStringLiteral("GroupRecn"), false},
          {QStringLiteral("GroupCoding"), false}};
}

}  // namespace

int addGridApplication(data::Connection& connection, const definition::NewAppResult& app,
                       const QString& user, const QString& parentCode) {
  data::Params columns = commonColumns(connection, app, user, parentCode, QStringLiteral("1"));
  columns.append({QStringLiteral("OrderID"), 0});
  return insertRow(connection, columns);
}

int addDataForm(data::Connection& connection, const definition::NewAppResult& app,
                const QString& user, const QString& parentCode) {
  data::Params columns = commonColumns(connection, app, user, parentCode, QStringLiteral("0"));
  columns += {{QStringLiteral("Owner"), user},
              {QStringLiteral("CreatePerson"), user},
              {QStringLiteral("Description"), app.description},
              {QStringLiteral("PageCount"), app.pageCount},
              {QStringLiteral("FormStyle"), app.formStyle},
              {QStringLiteral("CreateDate"), QDate::currentDate()}};
  if (app.pageCount > 1)
    columns += {{QStringLiteral("PageField"), app.pageFields},
                {QStringLiteral("PageCaption"), app.pageCaptions}};
  return insertRow(connection, columns);
}

}  // namespace qor::shell
