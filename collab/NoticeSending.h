#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qor::data {
class Connection;
}

namespace qor::collab {

// A notice as its author wrote it.
struct NoticeDraft {
  QString title;
  QString content;
  QString editor;
  QDateTime sentAt;
};

// The recipients of a notice chosen through the user picker (its list: user names, one
// empty line, group names): every user of the chosen groups and every chosen user, each
// once, in ascending order, padded to 16 characters. Empty when nobody was chosen, which
// sends the notice to everybody.
QStringList expandRecipients(data::Connection& connection, const QStringList& pickerList);

// The recipient list text kept with the notice (ShareMemo): one entry a line, each line
// ended by CR LF; empty for everybody.
QString recipientListText(const QStringList& recipients);

// Stores the notice and one unread flag per recipient (every user when `recipients` is
// empty) in one transaction; returns the notice's number. A flag names the user without
// the list's padding, which is how the unread check and the history look the user up.
int sendNotice(data::Connection& connection, const NoticeDraft& draft,
               const QStringList& recipients);

}  // namespace qor::collab
