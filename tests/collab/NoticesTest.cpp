/*
 * Tests the notice functions without windows, on every library kind: expanding the picker list
 * into recipients, storing a notice with its memo and flag rows, the history query, the unread
 * check, marking notices read, and deleting. The fixture adds four users, one of them with a
 * 16-character name, and its helpers read the flag rows, the memo and the history IDs back from
 * the database.
 */
#include <QDateTime>

#include "collab/NoticeReading.h"
#include "collab/NoticeSending.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "support/DictionaryFixture.h"

using namespace qor;
using collab::NoticeDraft;

namespace {

const QString kLongName = "abcdefghijklmnop";  // 16 characters: stored without padding

// Pads a name to the 16-character form used by the picker list and the memo; a longer name is
// returned unchanged.
QString padded(const QString& name) { return name.leftJustified(16, ' '); }

class Notices : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    for (const auto& [user, group] : QList<QPair<QString, QString>>{
             {"张三", "财务"}, {"李四", "财务"}, {"王五", "后勤"}, {kLongName, "财务部"}})
      dict->insertRow("usys_Users", {{"uid", user}, {"ulevel", "3"}, {"ugroup", group}});
  }

  // Expands groups in the picker list before sending and returns the new notice's ID.
  int send(const QStringList& pickerList) {
    return collab::sendNotice(db(), {"通知", "下午开会", "system", QDateTime::currentDateTime()},
                              collab::expandRecipients(db(), pickerList));
  }
  // Reads a notice's flag rows ordered by UserName and fails if any of them is already marked
  // read.
  QStringList flags(int id) {
    QStringList names;
    const auto rows = data::openRecordset(
        db(), "select UserName, AlreadyRead from usys_inform1 where ID=:id order by UserName",
        {{"id", id}});
    for (rows->first(); !rows->eof(); rows->next()) {
      EXPECT_FALSE(rows->value(1).toBool());
      names << rows->value(0).toString();
    }
    return names;
  }
  QString shareMemo(int id) {
    return db().scalar("select ShareMemo from usys_inform where ID=:id", {{"id", id}}).toString();
  }
  // Runs the history query for a user, a group and a level, which defaults to 3, and returns the
  // IDs in the order the query yields them.
  QList<int> history(const QString& user, const QString& group, int level = 3) {
    const collab::NoticeQuery query = collab::noticeHistoryQuery(db(), user, group, level);
    QList<int> ids;
    const auto rows = data::openRecordset(db(), query.sql, query.params);
    for (rows->first(); !rows->eof(); rows->next()) ids << rows->value("ID").toInt();
    return ids;
  }
  // Inserts a notice row directly, as another program would, and takes the largest ID as the new
  // notice's ID.
  int insertNotice(const QVariant& memo) {
    db().exec("insert into usys_inform (Title, ShareMemo) values ('旧通知', :memo)",
              {{"memo", memo}});
    return db().scalar("select max(ID) from usys_inform").toInt();
  }
};

// Duplicates and blanks collapse: 张三, chosen alone and through 财务, appears once, and the memo and
// the flags follow the same order.
TEST_P(Notices, ChosenUsersAndGroupsBecomeOneSortedPaddedListWithAFlagEach) {
  const int id = send({padded("王五"), padded("张三"), "", padded("财务")});
  EXPECT_EQ(shareMemo(id),
            padded("张三") + "\r\n" + padded("李四") + "\r\n" + padded("王五") + "\r\n");
  EXPECT_EQ(flags(id), (QStringList{"张三", "李四", "王五"}));
  EXPECT_EQ(collab::recipientsText(shareMemo(id)), "张三;李四;王五");
}

// A list holding only a blank entry leaves the memo empty, flags every user including admin, and
// reads as 全部用户.
TEST_P(Notices, NoChosenRecipientSendsToEverybody) {
  const int id = send({""});
  EXPECT_EQ(shareMemo(id), "");
  EXPECT_EQ(flags(id), (QStringList{kLongName, "admin", "张三", "李四", "王五"}));
  EXPECT_EQ(collab::recipientsText(shareMemo(id)), "全部用户");
}

// History follows the flag rows, not text matches: kLongName is a prefix of the hand-written
// recipient kLongName plus q, yet that notice stays out of kLongName's history. A NULL memo and an
// empty memo both count as sent to everybody, and the IDs come newest first.
TEST_P(Notices, HistoryFollowsTheReadFlagsNotLookAlikeNames) {
  const int toLongNameGroup = send({"", padded("财务部")});
  const int toFinance = send({"", padded("财务")});
  // Written by another program: a longer name that contains the 16-character one.
  const int toLongerName = insertNotice(kLongName + "q\r\n");
  db().exec("insert into usys_inform1 (ID, UserName, AlreadyRead) values (:id, :name, :no)",
            {{"id", toLongerName}, {"name", kLongName + "q"}, {"no", false}});
  const int toEverybodyNull = insertNotice(QVariant());
  const int toEverybodyEmpty = insertNotice(QString(""));

  EXPECT_EQ(history(kLongName, "财务部"),
            (QList<int>{toEverybodyEmpty, toEverybodyNull, toLongNameGroup}));
  EXPECT_EQ(history("张三", "财务"), (QList<int>{toEverybodyEmpty, toEverybodyNull, toFinance}));
  // 王五 received nothing addressed to him, so only the two notices sent to everybody appear.
  EXPECT_EQ(history("王五", "后勤"), (QList<int>{toEverybodyEmpty, toEverybodyNull}));
}

TEST_P(Notices, UnreadUntilMarkedAndDeletedWithItsFlags) {
  const int id = send({padded("张三"), ""});
  EXPECT_TRUE(collab::hasUnreadNotices(db(), "张三"));
  EXPECT_FALSE(collab::hasUnreadNotices(db(), "李四"));

  collab::markNoticesRead(db(), "张三", {id});
  EXPECT_FALSE(collab::hasUnreadNotices(db(), "张三"));
  EXPECT_EQ(collab::readersText(db(), id), "张三");

  // Deleting removes the notice together with its flag rows.
  collab::deleteNotice(db(), id);
  EXPECT_EQ(db().scalar("select count(*) from usys_inform").toInt(), 0);
  EXPECT_EQ(db().scalar("select count(*) from usys_inform1").toInt(), 0);
}

TEST_P(Notices, UnreadCheckRebuildsAMissingReadFlagTable) {
  db().exec("drop table usys_inform1");
  // Checking for unread notices when the flag table is missing recreates the table instead of
  // failing.
  EXPECT_FALSE(collab::hasUnreadNotices(db(), "张三"));
  EXPECT_TRUE(db().tableExists("usys_inform1"));
  collab::ensureNoticeIndexes(db());
  send({padded("张三"), ""});
  EXPECT_TRUE(collab::hasUnreadNotices(db(), "张三"));
}

// These tests run on every library kind, whereas the window tests run on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Engines, Notices, test::kLibraryKinds, test::libraryKindName);

}  // namespace
