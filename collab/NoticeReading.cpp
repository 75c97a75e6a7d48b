/*
 * Reads and maintains notices and their read flags. One table holds the notices; the other holds
 * one row per notice and user, with a read flag. hasUnreadNotices is the cheap check, and it
 * answers false after repairing a missing table rather than failing. The two query builders return
 * a statement and its named values for the caller to run. markNoticesRead and deleteNotice write
 * under a TransactionGuard that is committed only after every statement has run. Table and column
 * names are written in braces and passed through core::librarySql with the connection.
 */
#include "collab/NoticeReading.h"

#include <QStringList>

#include "core/schema/TableRepair.h"
#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"

namespace qor::collab {

namespace {

// The notice table and its read-flag table. Only the repair step names them this way; the
// statements name them in braces.
const QString kNotices = QStringLiteral("usys_inform");
const QString kReadFlags = QStringLiteral("usys_inform1");

// Repairs each of the two tables that does not exist. A table whose repair fails stays missing
// until a later call tries again.
void repairMissingNoticeTables(data::Connection& connection) {
  for (const QString& table : {kNotices, kReadFlags}) {
    if (connection.tableExists(table)) continue;
    try {
      core::repairTable(connection, table);
    } catch (const data::DataError&) {
      // The next check tries again; the timer has nobody to tell.
    }
  }
}

// Splits on LF, trims every line and drops the lines left empty; trimming also removes the CR
// before each LF. For example, "a\r\n\r\nb\r\n" gives [a, b].
QStringList textLines(const QString& text) {
  QStringList lines = text.split(QStringLiteral("\n"));
  for (QString& line : lines) line = line.trimmed();
  lines.removeAll(QString());
  return lines;
}

}  // namespace

bool hasUnreadNotices(data::Connection& connection, const QString& userName) {
  try {
    // One row answers the question, however many notices wait.
    return core::hasRow(
        connection,
        connection.dialect().limitQuery(
            core::librarySql(connection, QStringLiteral("{ID} from {usys_inform1} T where "
                                                        "{UserName} =:hostName and "
                                                        "{AlreadyRead} =:Ready ")),
            1),
        {{QStringLiteral("hostName"), userName}, {QStringLiteral("Ready"), false}});
  } catch (const data::DataError& error) {
    // Only a missing table is handled here; any other data error is rethrown as it came.
    if (!error.is(data::DataErrorKind::MissingTable)) throw;
    repairMissingNoticeTables(connection);
    // The query never ran, so no unread notice was seen; the next check runs against whatever the
    // repair left.
    return false;
  }
}

void ensureNoticeIndexes(data::Connection& connection) {
  // "if not exists" is the library engines' own; other sources keep their tables as they are.
  const data::Engine engine = connection.engine();
  if (engine != data::Engine::SQLite && engine != data::Engine::PostgreSQL) return;
  // A read-only connection cannot create indexes, and without the flag table there is nothing to
  // index.
  if (connection.isReadOnly() || !connection.tableExists(kReadFlags)) return;
  // Serves the user-and-flag filter of hasUnreadNotices and unreadNoticesQuery.
  connection.exec(core::librarySql(
      connection, QStringLiteral("create index if not exists {usys_inform1_reader} on "
                                 "{usys_inform1} ({UserName},{AlreadyRead})")));
  // Serves the lookups by notice number in the history's exists clause, readersText,
  // markNoticesRead and deleteNotice.
  connection.exec(core::librarySql(
      connection,
      QStringLiteral("create index if not exists {usys_inform1_notice} on {usys_inform1} ({ID})")));
}

NoticeQuery unreadNoticesQuery(const data::Connection& connection, const QString& userName) {
  return {core::librarySql(connection,
                           QStringLiteral("Select * from {usys_inform}  where {ID} in (select {ID} "
                                          "from {usys_inform1}  where {UserName} = :HostName and "
                                          "{AlreadyRead} =:Ready)")),
          {{QStringLiteral("HostName"), userName}, {QStringLiteral("Ready"), false}}};
}

// A notice is listed when its recipient text is null or empty (sent to everybody) or when a flag
// row exists for the user or the group, read or not.
NoticeQuery noticeHistoryQuery(const data::Connection& connection, const QString& userName,
                               const QString& group, int level) {
  QString sql = core::librarySql(
      connection,
      QStringLiteral("Select * from {usys_inform} T where (T.{ShareMemo} is null or "
                     "T.{ShareMemo} like '' or exists (select 1 from {usys_inform1} R where "
                     "R.{ID} = T.{ID} and R.{UserName} in (:HostName, :HostGroup)))"));
  // Level 0 gets no order clause, so rows come in whatever order the engine gives; any other level
  // gets the highest ID first.
  if (level != 0) sql += core::librarySql(connection, QStringLiteral(" order by T.{ID} desc"));
  return {sql, {{QStringLiteral("HostName"), userName}, {QStringLiteral("HostGroup"), group}}};
}

void markNoticesRead(data::Connection& connection, const QString& userName, const QList<int>& ids) {
  // With no ids, returns before any transaction is opened.
  if (ids.isEmpty()) return;
  data::TransactionGuard transaction(connection);
  const QString sql = core::librarySql(
      connection, QStringLiteral("Update {usys_inform1} Set {AlreadyRead} =:Ready\n"
                                 " where {UserName}= :HostName and {ID} =:HostID"));
  // One update per id reuses the same statement text; an id with no flag for this user changes no
  // row.
  for (int id : ids)
    connection.exec(sql, {{QStringLiteral("Ready"), true},
                          {QStringLiteral("HostName"), userName},
                          {QStringLiteral("HostID"), id}});
  // Reached only when every update ran without throwing.
  transaction.commit();
}

QString recipientsText(const QString& shareMemo) {
  const QStringList lines = textLines(shareMemo);
  // Falls back to the all-users label when no non-blank line remains, as for a null or blank
  // ShareMemo.
  return lines.isEmpty() ? QStringLiteral("全部用户") : lines.join(QLatin1Char(';'));
}

// Lists only flags marked read, each name trimmed, in the order the rows arrive; no reader gives
// an empty string.
QString readersText(data::Connection& connection, int noticeId) {
  QStringList readers;
  core::forEachRow(
      connection,
      core::librarySql(connection, QStringLiteral("Select {UserName} from {usys_inform1}  where  "
                                                  "({AlreadyRead} =:HostRead and {ID}=:HostID)")),
      {{QStringLiteral("HostRead"), true}, {QStringLiteral("HostID"), noticeId}},
      [&](const data::Recordset& row) { readers << row.value(0).toString().trimmed(); });
  return readers.join(QLatin1Char(';'));
}

void deleteNotice(data::Connection& connection, int noticeId) {
  data::TransactionGuard transaction(connection);
  const data::Params id{{QStringLiteral("HostID"), noticeId}};
  // Both deletes use the one parameter set, and the flags go before the notice they point to.
  connection.exec(
      core::librarySql(connection,
                       QStringLiteral("delete from {usys_inform1}  where  {ID}=:HostID")),
      id);
  connection.exec(
      core::librarySql(connection, QStringLiteral("delete from {usys_inform} where {ID}=:HostID")),
      id);
  transaction.commit();
}

}  // namespace qor::collab
