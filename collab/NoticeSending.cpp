/*
 * Turns a picker selection into a recipient list and stores a notice with one unread flag per
 * recipient. expandRecipients expands groups and yields sorted, padded names. recipientListText
 * turns that list into the ShareMemo text. sendNotice inserts the notice and then its flags within
 * one transaction, and returns the new ID for the caller.
 */
#include "collab/NoticeSending.h"

#include "core/sql/LibrarySql.h"
#include "core/util/PaddingAndQuoting.h"
#include "platform/data/Connection.h"
#include "platform/data/PreparedStatement.h"
#include "platform/data/Recordset.h"
#include "platform/data/TransactionGuard.h"

namespace qor::collab {

namespace {

// Width each recipient name is padded to in the stored list.
constexpr int kNameWidth = 16;

// The first column of every row, trimmed, in row order.
QStringList firstColumnTrimmed(data::Connection& connection, const QString& sql,
                               const data::Params& params = {}) {
  QStringList values;
  core::forEachRow(connection, sql, params, [&](const data::Recordset& row) {
    values << row.value(0).toString().trimmed();
  });
  return values;
}

}  // namespace

QStringList expandRecipients(data::Connection& connection, const QStringList& pickerList) {
  // The first empty entry separates users from groups; without one every entry is a user. For
  // example, [ann, bob, "", sales] gives the users [ann, bob] and the groups [sales].
  const qsizetype groupsStart = pickerList.indexOf(QString());
  const QStringList users = groupsStart < 0 ? pickerList : pickerList.mid(0, groupsStart);
  const QStringList groups = groupsStart < 0 ? QStringList() : pickerList.mid(groupsStart + 1);

  QStringList names;
  const QString groupMembers = core::librarySql(
      connection, QStringLiteral("select {uid} from {usys_Users} where {ugroup}=:Group"));
  for (const QString& group : groups) {
    // Blank group names are skipped rather than matched against users with an empty group.
    if (group.trimmed().isEmpty()) continue;
    names +=
        firstColumnTrimmed(connection, groupMembers, {{QStringLiteral("Group"), group.trimmed()}});
  }
  for (const QString& user : users) {
    const QString name = user.trimmed();
    if (!name.isEmpty() && !names.contains(name)) names << name;
  }
  // The contains check covers only the chosen users; this also removes a member listed by two
  // groups.
  names.removeDuplicates();
  names.sort();
  QStringList recipients;
  // Padding comes after sorting, so the order is that of the trimmed names.
  for (const QString& name : names) recipients << util::PadRightBlanks(name, kNameWidth);
  return recipients;
}

QString recipientListText(const QStringList& recipients) {
  QString text;
  // Every entry, the last included, ends with CR LF; an empty list gives an empty text, which the
  // history reads as sent to everybody.
  for (const QString& entry : recipients) text += entry + QStringLiteral("\r\n");
  return text;
}

int sendNotice(data::Connection& connection, const NoticeDraft& draft,
               const QStringList& recipients) {
  QStringList readers;
  // Trimming drops the padding, so flags hold the bare user names.
  for (const QString& entry : recipients) readers << entry.trimmed();
  // No recipients means everybody: every user in the users table gets a flag.
  if (readers.isEmpty())
    readers = firstColumnTrimmed(
        connection, core::librarySql(connection, QStringLiteral("select {uid} from {usys_Users}")));

  data::TransactionGuard transaction(connection);
  // The "1=0" condition opens the table's columns with no rows, only so a record can be appended.
  const auto notice = data::openRecordset(
      connection,
      core::librarySql(connection, QStringLiteral("select * from {usys_inform} where 1=0")));
  notice->append();
  notice->setValue(QStringLiteral("Title"), draft.title);
  notice->setValue(QStringLiteral("Content"), draft.content);
  notice->setValue(QStringLiteral("editor"), draft.editor);
  notice->setValue(QStringLiteral("informdate"), draft.sentAt);
  // Stores the padded list as chosen, not the expanded reader list, so an all-users notice keeps
  // an empty text.
  notice->setValue(QStringLiteral("ShareMemo"), recipientListText(recipients));
  notice->post();
  // The ID is read back from the posted record and is the key every flag refers to.
  const int id = notice->value(QStringLiteral("ID")).toInt();

  const auto flag = connection.prepare(core::librarySql(
      connection,
      QStringLiteral("insert into {usys_inform1} ({ID},{UserName},{AlreadyRead}) values (?,?,?)")));
  // The statement is prepared once and run per reader with positional values: ID, name, unread.
  for (const QString& reader : readers) flag->execute({id, reader, false});
  transaction.commit();
  return id;
}

}  // namespace qor::collab
