#include "core/dictionary/FieldDescriptionServices.h"

#include <QStringList>

#include "core/sql/ExpectedErrors.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace qor::core {
namespace {

// Field names are compared without case, as the library's names are everywhere.
const QLatin1String kWhereFieldOfApp(
    " where {TableName}=:Tablestr and lower({EField})=lower(:HostFieldName)");

data::Params fieldOfApp(const QString& appTitle, const QString& fieldName) {
  return {{QStringLiteral("Tablestr"), appTitle}, {QStringLiteral("HostFieldName"), fieldName}};
}

QString columnText(const data::Recordset& row, const char* column) {
  const int index = row.fieldIndex(QLatin1String(column));
  return index < 0 ? QString() : row.value(index).toString();
}

}  // namespace

QString GetValueList(data::Connection& connection, const QString& appTitle,
                     const QString& fieldName) {
  const auto row =
      firstRow(connection,
               librarySql(connection,
                          QStringLiteral("Select {Range} from {usys_dict}\n") + kWhereFieldOfApp),
               fieldOfApp(appTitle, fieldName));
  return row ? row->at(0).toString().trimmed() : QString();
}

QString GetPublicValueList(data::Connection& connection, const QString& fieldName) {
  const auto row = firstRow(
      connection,
      librarySql(connection, QStringLiteral("Select {Range} from {usys_dict}\n"
                                            "where ({TableName} is null or {TableName}='') "
                                            "and lower({EField})=lower(:HostFieldName)")),
      {{QStringLiteral("HostFieldName"), fieldName}});
  return row ? row->at(0).toString().trimmed() : QString();
}

QString GetValueListLines(data::Connection& connection, const QString& appTitle,
                          const QString& fieldName) {
  QStringList lists;
  forEachRow(connection,
             librarySql(connection,
                        QStringLiteral("Select {Range} from {usys_dict}\n") + kWhereFieldOfApp),
             fieldOfApp(appTitle, fieldName),
             [&](const data::Recordset& row) { lists.append(row.value(0).toString().trimmed()); });
  return lists.join(QStringLiteral("\r\n"));
}

LookupSource GetLookupSource(data::Connection& connection, const QString& appTitle,
                             const QString& fieldName) {
  // "select *": a dictionary rebuilt by its repair statement has no FromTableSQL column.
  const auto rows = data::openRecordset(
      connection,
      librarySql(connection, QStringLiteral("select * from {usys_dict} where {TableName}=:Tablestr "
                                            "and lower({EField})=lower(:HostFieldName) "
                                            "and {IsDefine}=:hostIsDefine")),
      fieldOfApp(appTitle, fieldName) + data::Params{{QStringLiteral("hostIsDefine"), 0}});
  if (rows->isEmpty()) return {};
  rows->first();
  return {columnText(*rows, "FromTable"), columnText(*rows, "FromFieldName"),
          columnText(*rows, "FromTableSQL")};
}

bool IsDocFileField(data::Connection& connection, const QString& appTitle,
                    const QString& fieldName) {
  return unlessMissing(
      [&] {
        const auto row =
            firstRow(connection,
                     librarySql(connection, QStringLiteral("Select {DocFile} from {usys_dict}\n") +
                                                kWhereFieldOfApp),
                     fieldOfApp(appTitle, fieldName));
        return row && row->at(0).toBool();
      },
      false);
}

bool IsFieldDescribed(data::Connection& connection, const QString& appTitle,
                      const QString& fieldName) {
  return hasRow(connection,
                librarySql(connection,
                           QStringLiteral("Select {EField} from {usys_dict}\n") + kWhereFieldOfApp),
                fieldOfApp(appTitle, fieldName));
}

bool AppHasDictionary(data::Connection& connection, const QString& appTitle) {
  return hasRow(
      connection,
      librarySql(connection,
                 QStringLiteral("Select {EField} from {usys_dict}\nwhere {TableName}=:Tablestr")),
      {{QStringLiteral("Tablestr"), appTitle}});
}

}  // namespace qor::core
