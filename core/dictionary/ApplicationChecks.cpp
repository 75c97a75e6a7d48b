#include "core/dictionary/ApplicationChecks.h"

#include <QStringList>

#include "core/dictionary/LibrarySql.h"
#include "core/library/AppContext.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

namespace qor::core {

bool AppHasValueLists(const AppContext& context, const QString& appTitle) {
  const auto rows = sharedConnection(context).query(
      librarySql(context, QStringLiteral("Select {range} from {usys_dict}\nwhere {TableName}=:Title")),
      {{QStringLiteral("Title"), appTitle}});
  for (rows->first(); !rows->eof(); rows->next()) {
    if (!rows->value(0).toString().trimmed().isEmpty()) return true;
  }
  return false;
}

bool AppHasCodeTables(const AppContext& context, const QString& appTitle) {
  return hasRow(context,
                librarySql(context, QStringLiteral("Select {FromTable},{EField} from {usys_dict}\n"
                                                   "where {TableName}=:Title and {FromTable}<>''")),
                {{QStringLiteral("Title"), appTitle}});
}

bool HasReminderFields(const AppContext& context) {
  try {
    return hasRow(context,
                  librarySql(context, QStringLiteral(
                                          "select {event},{eventname},{intervalday},{EField},{CField},"
                                          "t2.{FirstTable},t2.{sFilter},t2.{Apptitle} "
                                          "from {usys_dict} t1,{usys_system} t2 \n"
                                          "where t2.{Apptitle}=t1.{TableName} and ")) +
                      flagIsSet(context, QStringLiteral("Event")),
                  {});
  } catch (const data::DataError&) {
    return false;
  }
}

int CountDetails(const AppContext& context, int appId) {
  return sharedConnection(context)
      .scalar(librarySql(context, QStringLiteral("Select Count(*) from {usys_mastdetail} where {id}=:hostID ")),
              {{QStringLiteral("hostID"), appId}})
      .toInt();
}

QString GetOwnerAppCondition(const AppContext& context, const QString& owner) {
  QStringList items;
  forEachRow(context,
             librarySql(context, QStringLiteral("Select {AppTitle} from {usys_system}\n where {Owner}=:HostOwner")),
             {{QStringLiteral("HostOwner"), owner}}, [&](const data::Recordset& row) {
               items.append(QStringLiteral("AppName=") + textLiteral(row.value(0).toString()));
             });
  return items.join(QStringLiteral(" or "));
}

ExcelTemplate GetExcelTemplate(const AppContext& context, int templateId) {
  try {
    const auto row = firstRow(
        context,
        librarySql(context, QStringLiteral("Select {TableId},{xlsFileName},{firstrow},{sheetname} from {usys_xlstab} "
                                           " where {AppName}=:AppTitle and {TableId}=:ID")),
        {{QStringLiteral("AppTitle"), context.app.title}, {QStringLiteral("ID"), templateId}});
    if (!row) return {};
    return {row->at(0).toInt(), row->at(1).toString(), row->at(2).toInt(), row->at(3).toString()};
  } catch (const data::DataError&) {
    return {};
  }
}

}  // namespace qor::core
