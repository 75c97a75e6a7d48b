/*
 * Loads the single usys_system row that the application properties window shows, trimming every
 * text column and turning the creation date into display text.
 */
#include "definition/AppProperties.h"

#include <QDateTime>

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"

namespace qor::definition {

namespace {

QString dateText(const QVariant& value) {
  const QDateTime date = value.toDateTime();
  // A null or unreadable date is shown as 未知 rather than as an empty string; a valid one as
  // year-month-day with 24-hour time and seconds.
  return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                        : QStringLiteral("未知");
}

}  // namespace

AppProperties readAppProperties(data::Connection& connection, int appId, bool allowFieldRights) {
  AppProperties properties;
  properties.appId = appId;
  // The id and the flag are set before the query, so a missing row still returns them, with every
  // text empty.
  properties.allowFieldRights = allowFieldRights;
  const auto row = core::firstRow(
      connection,
      QStringLiteral("SELECT AppTitle,DatabasAlias,FirstTable,ExeFileName,CreateDate,Owner,"
                     "CreatePerson,Description,ShareFlag FROM usys_system where ID=:AppId"),
      {{QStringLiteral("AppId"), appId}});
  if (!row) return properties;
  properties.title = row->at(0).toString().trimmed();
  properties.databaseAlias = row->at(1).toString().trimmed();
  properties.firstTable = row->at(2).toString().trimmed();
  properties.exeFileName = row->at(3).toString().trimmed();
  properties.createDate = dateText(row->at(4));
  properties.owner = row->at(5).toString().trimmed();
  properties.createPerson = row->at(6).toString().trimmed();
  properties.description = row->at(7).toString().trimmed();
  properties.shared = row->at(8).toBool();
  return properties;
}

}  // namespace qor::definition
