/*
 * Reads and writes a user's per-field read and write rights on one application in usys_dispField.
 * Reading falls back to a full grant of the application's fields when the user has no stored rows,
 * and repairs the table when it is missing. Saving deletes the user's rows for the application and
 * inserts one per line inside one transaction. Because an empty list is stored as no rows, saving
 * it makes the next read return the defaults again.
 */
#include "definition/AppFieldRights.h"

#include "core/schema/TableRepair.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"

namespace qor::definition {

namespace {

const QString kFieldRightsTable = QStringLiteral("usys_dispField");

QList<FieldRightLine> storedFieldRights(data::Connection& connection, const QString& userName,
                                        int appId) {
  QList<FieldRightLine> lines;
  core::forEachRow(connection,
                   QStringLiteral("SELECT FieldName,WriteRight,ReadRight FROM usys_dispfield where "
                                  "UID=:HostUId and TableID =:HostTableID"),
                   {{QStringLiteral("HostUId"), userName}, {QStringLiteral("HostTableID"), appId}},
                   [&](const data::Recordset& row) {
                     lines.append({row.value(0).toString().trimmed(), row.value(1).toBool(),
                                   row.value(2).toBool()});
                   });
  return lines;
}

QList<FieldRightLine> storedFieldRightsRepairingTable(data::Connection& connection,
                                                      const QString& userName, int appId) {
  try {
    return storedFieldRights(connection, userName, appId);
  } catch (const data::DataError& error) {
    // Only a missing table is handled; any other data error, and any error of the second read,
    // reaches the caller.
    if (!error.is(data::DataErrorKind::MissingTable)) throw;
    core::repairTable(connection, kFieldRightsTable);
    // The read is retried exactly once after the repair, not in a loop.
    return storedFieldRights(connection, userName, appId);
  }
}

bool isHiddenColumn(const QString& field) {
  const QString name = field.toUpper();
  // The names are compared upper-cased, so userid or ShareMemo are hidden too.
  return name == QStringLiteral("USERID") || name == QStringLiteral("SHAREMEMO");
}

// The application's fields, every one granted.
QList<FieldRightLine> defaultFieldRights(data::Connection& connection, int appId) {
  const auto app = core::firstRow(
      connection,
      QStringLiteral("SELECT FirstFieldList,FirstTable FROM usys_system where ID=:AppId"),
      {{QStringLiteral("AppId"), appId}});
  // Without an application row there are no lines, and readFieldRights returns that empty list.
  if (!app) return {};
  QStringList fields;
  const QString fieldList = app->at(0).toString().trimmed();
  if (!fieldList.isEmpty()) {
    // A FirstFieldList that holds anything wins over the table's columns, and its comma-separated
    // names keep the order in which they were typed.
    for (const QString& field : fieldList.split(u',', Qt::SkipEmptyParts))
      fields.append(field.trimmed());
  } else {
    for (const QString& field : connection.columns(app->at(1).toString().trimmed()))
      if (!isHiddenColumn(field)) fields.append(field);
  }
  QList<FieldRightLine> lines;
  for (const QString& field : fields) lines.append({field, true, true});
  return lines;
}

}  // namespace

QList<FieldRightLine> readFieldRights(data::Connection& connection, const QString& userName,
                                      int appId) {
  const QList<FieldRightLine> stored = storedFieldRightsRepairingTable(connection, userName, appId);
  // Any stored row means that only the stored rows are returned; fields without a row are not
  // added from the defaults.
  return stored.isEmpty() ? defaultFieldRights(connection, appId) : stored;
}

void saveFieldRights(data::Connection& connection, const QString& userName, int appId,
                     const QList<FieldRightLine>& lines) {
  data::TransactionGuard transaction(connection);
  connection.exec(QStringLiteral("delete FROM usys_dispField where UId=:hostUid and "
                                 "Tableid=:hostTableID "),
                  {{QStringLiteral("hostUid"), userName}, {QStringLiteral("hostTableID"), appId}});
  for (const FieldRightLine& line : lines)
    connection.exec(
        QStringLiteral("insert into usys_dispField "
                       "(Uid,TableID,FieldName,WriteRight,ReadRight) "
                       " Values(:HostUserName,:HostAppID,:HostField,:HostWrite,:HostRead)"),
        {{QStringLiteral("HostUserName"), userName},
         {QStringLiteral("HostAppID"), appId},
         {QStringLiteral("HostField"), line.fieldName},
         {QStringLiteral("HostWrite"), line.write},
         {QStringLiteral("HostRead"), line.read}});
  // The delete and the inserts are committed together only here; an exception from any exec stops
  // the function before this commit.
  transaction.commit();
}

}  // namespace qor::definition
