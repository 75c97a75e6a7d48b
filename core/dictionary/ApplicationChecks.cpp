#include "core/dictionary/ApplicationChecks.h"

#include <QStringList>

#include "core/sql/ExpectedErrors.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::core {

bool AppHasValueLists(data::Connection& connection, const QString& appTitle) {
  const auto rows = data::openRecordset(
      connection,
      librarySql(connection,
                 QStringLiteral("Select {range} from {usys_dict}\nwhere {TableName}=:Title")),
      {{QStringLiteral("Title"), appTitle}});
  for (rows->first(); !rows->eof(); rows->next()) {
    if (!rows->value(0).toString().trimmed().isEmpty()) return true;
  }
  return false;
}

bool AppHasCodeTables(data::Connection& connection, const QString& appTitle) {
  return hasRow(
      connection,
      librarySql(connection, QStringLiteral("Select {FromTable},{EField} from {usys_dict}\n"
                                            "where {TableName}=:Title and {FromTable}<>''")),
      {{QStringLiteral("Title"), appTitle}});
}

bool HasReminderFields(data::Connection& connection) {
  // A dictionary rebuilt by its repair statement has no Event column.
  if (!connection.hasColumn(QStringLiteral("usys_dict"), QStringLiteral("Event"))) return false;
  return hasRow(
      connection,
      librarySql(connection,
                 QStringLiteral("select {event},{eventname},{intervalday},{EField},{CField},"
                                "t2.{FirstTable},t2.{sFilter},t2.{Apptitle} "
                                "from {usys_dict} t1,{usys_system} t2 \n"
                                "where t2.{Apptitle}=t1.{TableName} and ")) +
          flagIsSet(connection, QStringLiteral("Event")),
      {});
}

int CountDetails(data::Connection& connection, int appId) {
  return connection
      .scalar(
          librarySql(connection,
                     QStringLiteral("Select Count(*) from {usys_mastdetail} where {id}=:hostID ")),
          {{QStringLiteral("hostID"), appId}})
      .toInt();
}

QString GetOwnerAppCondition(data::Connection& connection, const QString& owner) {
  QStringList items;
  forEachRow(
      connection,
      librarySql(connection,
                 QStringLiteral("Select {AppTitle} from {usys_system}\n where {Owner}=:HostOwner")),
      {{QStringLiteral("HostOwner"), owner}}, [&](const data::Recordset& row) {
        items.append(QStringLiteral("AppName=") + textLiteral(row.value(0).toString()));
      });
  return items.join(QStringLiteral(" or "));
}

ExcelTemplate GetExcelTemplate(data::Connection& connection, const QString& appTitle,
                               int templateId) {
  const auto row = unlessMissing(
      [&] {
        return firstRow(
            connection,
            librarySql(
                connection,
                QStringLiteral(
                    "Select {TableId},{xlsFileName},{firstrow},{sheetname} from {usys_xlstab} "
                    " where {AppName}=:AppTitle and {TableId}=:ID")),
            {{QStringLiteral("AppTitle"), appTitle}, {QStringLiteral("ID"), templateId}});
      },
      std::optional<QVariantList>());
  if (!row) return {};
  return {row->at(0).toInt(), row->at(1).toString(), row->at(2).toInt(), row->at(3).toString()};
}

}  // namespace qor::core
