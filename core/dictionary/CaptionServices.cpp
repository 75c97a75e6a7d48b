#include "core/dictionary/CaptionServices.h"

#include "core/dictionary/Captions.h"
#include "core/sql/ExpectedErrors.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::core {
namespace {

// Field names are compared without case, as the library's names are everywhere.
const QLatin1String kFieldOfApp(
    " from {usys_dict} where lower({EField})=lower(:HostFieldName) and {TableName}=:HostApptitle");

data::Params fieldOfApp(const QString& appTitle, const QString& fieldName) {
  return {{QStringLiteral("HostFieldName"), fieldName}, {QStringLiteral("HostApptitle"), appTitle}};
}

}  // namespace

QString GetFieldCaption(data::Connection& connection, LibraryKind library, const QString& appTitle,
                        const QString& fieldName) {
  if (library == LibraryKind::Bare) return fieldName;
  return unlessMissing(
      [&] {
        const QVariant cfield = connection.scalar(
            librarySql(connection, QStringLiteral("select {CField}") + kFieldOfApp),
            fieldOfApp(appTitle, fieldName));
        return fieldCaption(cfield.toString(), fieldName);
      },
      QString());
}

QString GetGridTitle(data::Connection& connection, const QString& appTitle,
                     const QString& fieldName) {
  const auto row = firstRow(
      connection,
      librarySql(connection, QStringLiteral("select {GridTitleCaption},{CField}") + kFieldOfApp),
      fieldOfApp(appTitle, fieldName));
  if (!row) return gridTitle(QString(), QString(), fieldName);
  return gridTitle(row->at(0).toString(), row->at(1).toString(), fieldName);
}

CaptionMap GetCaptionMap(data::Connection& connection, const QString& appTitle) {
  CaptionMap map;
  forEachRow(
      connection,
      librarySql(connection,
                 QStringLiteral(
                     "select {CField},{EField} from {usys_dict} where {TableName}=:HostApptitle")),
      {{QStringLiteral("HostApptitle"), appTitle}}, [&](const data::Recordset& row) {
        const QString caption = row.value(0).toString().trimmed();
        const QString field = row.value(1).toString().trimmed();
        if (caption != field) map.append({field, caption});
      });
  return map;
}

}  // namespace qor::core
