#pragma once

#include <QList>
#include <QString>

#include "platform/data/Params.h"

namespace qor::data {
class Connection;
}

namespace qor::collab {

// Whether the user has notices not yet shown. A library missing a notice table gets it
// rebuilt and the answer is false; any other failure reaches the caller.
bool hasUnreadNotices(data::Connection& connection, const QString& userName);

// The read flags are looked up by user and by notice: indexes on both, made once in an
// SQLite or PostgreSQL library that can be written.
void ensureNoticeIndexes(data::Connection& connection);

// The statement of the message window and its values.
struct NoticeQuery {
  QString sql;
  data::Params params;
};

// The user's unread notices.
NoticeQuery unreadNoticesQuery(const data::Connection& connection, const QString& userName);
// Notices for everybody (an empty or missing recipient list) and those with a read flag for
// the user or the user's group; newest first except for the system user.
NoticeQuery noticeHistoryQuery(const data::Connection& connection, const QString& userName,
                               const QString& group, int level);

// Marks the notices read for the user, in one transaction.
void markNoticesRead(data::Connection& connection, const QString& userName, const QList<int>& ids);

// "全部用户" for an empty list text, else its entries trimmed and joined by ";".
QString recipientsText(const QString& shareMemo);
// The users who have read the notice, joined by ";".
QString readersText(data::Connection& connection, int noticeId);

// Deletes the notice and its read flags in one transaction.
void deleteNotice(data::Connection& connection, int noticeId);

}  // namespace qor::collab
