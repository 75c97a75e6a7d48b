/*
 * Drives the notice editor and the message window through their widgets against a dictionary that
 * holds 张三 and 李四 in group 财务 and 王五 in 后勤. The editor test takes the send button through the
 * empty-title prompt, the empty-content prompt, a refused confirmation and an accepted one, then
 * reads back the stored notice and its per-user flag rows. The message-window tests send notices
 * with sendTo, open TfrmMessage in Unread or History mode for the logged-in user, and check the
 * count label, the tree titles, the grid and the visible fields. Each expected prompt is queued on
 * the prompter before the click that raises it.
 */
#include <QCheckBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "collab/NoticeSending.h"
#include "collab/windows/TfrmMessage.h"
#include "collab/windows/TfrmpubInform.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"
#include "support/ModalDialog.h"

using namespace qor;
using collab::MessageMode;
using test::child;
using ui::Button;
using ui::Icon;

namespace {

class NoticeWindows : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    // When the base fixture skips the test, the rows below are not inserted.
    if (IsSkipped()) return;
    // The group row gives the recipient picker a 财务 entry, which the editor test checks to reach
    // both of its members.
    dict->insertRow("usys_usergroup", {{"GroupName", "财务"}});
    for (const QString& user : {QString("张三"), QString("李四")})
      dict->insertRow("usys_Users", {{"uid", user}, {"ulevel", "3"}, {"ugroup", "财务"}});
    // 王五 is outside 财务, so choosing that group must not add him.
    dict->insertRow("usys_Users", {{"uid", "王五"}, {"ulevel", "3"}, {"ugroup", "后勤"}});
  }

  void sendTo(const QString& title, const QStringList& users) {
    QStringList list;
    // Names are padded to 16 characters, the same form in which the ShareMemo column is expected
    // to hold each recipient.
    for (const QString& user : users) list << user.leftJustified(16, ' ');
    // The list goes to sendNotice without expanding groups, and the content is the title followed
    // by 内容.
    collab::sendNotice(db(), {title, title + "内容", "system", QDateTime::currentDateTime()}, list);
  }

  // Returns the root's text followed by the texts of its direct children; deeper levels and other
  // top-level items are not read.
  QStringList treeTitles(const collab::TfrmMessage& window) {
    auto* tree = child<QTreeWidget>(window, "TreeView1");
    QStringList titles{tree->topLevelItem(0)->text(0)};
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
      titles << tree->topLevelItem(0)->child(i)->text(0);
    return titles;
  }

  // Finds a picker checkbox by its visible text; when no box has that text, it records a failure
  // naming it and returns null.
  QCheckBox* pickerBox(QWidget& picker, const QString& name) {
    for (QCheckBox* box : picker.findChildren<QCheckBox*>())
      if (box->text() == name) return box;
    ADD_FAILURE() << name.toStdString();
    return nullptr;
  }
};

// 张三, chosen both directly and through 财务, must be stored once: the memo lists 张三 and 李四, and two
// flag rows are written.
TEST_P(NoticeWindows, EditorSendsToAUserChosenDirectlyAndThroughTheGroupOnce) {
  collab::TfrmpubInform editor(db(), prompter());
  editor.show();
  // The sender field is filled before anything is typed.
  EXPECT_EQ(child<QLineEdit>(editor, "editor")->text(), "system");

  prompter().expectMessage("系统提示", "标题不能为空", Icon::Information);
  QTest::mouseClick(child<QPushButton>(editor, "btnSend"), Qt::LeftButton);

  QTest::keyClicks(child<QLineEdit>(editor, "title"), "meeting");
  prompter().expectMessage("系统提示", "内容不能为空", Icon::Information);
  QTest::mouseClick(child<QPushButton>(editor, "btnSend"), Qt::LeftButton);

  QTest::keyClicks(child<QPlainTextEdit>(editor, "content"), "three o'clock");
  // The handler is registered before the rbChosen click because the picker opens modally from that
  // click.
  test::whenModalShown([&](QWidget& picker) {
    pickerBox(picker, "张三")->setChecked(true);
    pickerBox(picker, "财务")->setChecked(true);
    QTest::mouseClick(child<QPushButton>(picker, "btnOK"), Qt::LeftButton);
  });
  QTest::mouseClick(child<QRadioButton>(editor, "rbChosen"), Qt::LeftButton);

  // Answering No must leave the editor open and write no notice.
  prompter()
      .expectMessage("系统提示", "确定要发送吗？", Icon::Information, Button::No)
      .offering(Button::Yes | Button::No);
  QTest::mouseClick(child<QPushButton>(editor, "btnSend"), Qt::LeftButton);
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(db().scalar("select count(*) from usys_inform").toInt(), 0);

  // Answering Yes accepts the dialog and stores exactly one notice.
  prompter().expectMessage("系统提示", "确定要发送吗？", Icon::Information, Button::Yes);
  QTest::mouseClick(child<QPushButton>(editor, "btnSend"), Qt::LeftButton);
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  const auto notice = data::openRecordset(db(), "select * from usys_inform");
  ASSERT_EQ(notice->recordCount(), 1);
  EXPECT_EQ(notice->value("Title").toString(), "meeting");
  EXPECT_EQ(notice->value("Content").toString(), "three o'clock");
  // Each padded name in the memo is followed by CRLF, including the last one.
  EXPECT_EQ(notice->value("ShareMemo").toString(), QString("张三").leftJustified(16, ' ') + "\r\n" +
                                                       QString("李四").leftJustified(16, ' ') +
                                                       "\r\n");
  EXPECT_EQ(db().scalar("select count(*) from usys_inform1").toInt(), 2);
}

// 王五 is in 后勤 and the only notice goes to 张三, so the count is 0, the tree has only its root, and
// the navigator stays hidden.
TEST_P(NoticeWindows, UnreadModeWithNothingUnreadShowsZeroAndTheRootOnly) {
  dict->logIn("王五", 3, "后勤");
  sendTo("财务通知", {"张三"});
  collab::TfrmMessage window(db(), prompter(), dict->context().user, MessageMode::Unread);
  window.show();
  EXPECT_EQ(child<QLabel>(window, "lblCount")->text(), "共收到0条信息");
  EXPECT_EQ(treeTitles(window), QStringList{"消息列表"});
  EXPECT_FALSE(child<QWidget>(window, "DBNavigator1")->isVisible());
}

TEST_P(NoticeWindows, UnreadModeShowsTheNewNoticesOnceAndMarksThemRead) {
  dict->logIn("张三", 3, "财务");
  sendTo("第一条", {"张三", "李四"});
  // An empty recipient list reaches every user, so 张三 receives this notice as well.
  sendTo("第二条", {});
  {
    collab::TfrmMessage window(db(), prompter(), dict->context().user, MessageMode::Unread);
    window.show();
    EXPECT_EQ(child<QLabel>(window, "lblCount")->text(), "共收到2条信息");
    EXPECT_EQ(treeTitles(window), (QStringList{"消息列表", "第一条", "第二条"}));
    EXPECT_TRUE(child<QWidget>(window, "DBNavigator1")->isVisible());
    // The recipients are joined with semicolons, in the order they were sent to.
    EXPECT_EQ(child<QLineEdit>(window, "edtSendTo")->text(), "张三;李四");
    // Only 张三 is listed as a reader, because opening the window marked his flags read.
    EXPECT_EQ(child<QLineEdit>(window, "edtReceived")->text(), "张三");
    EXPECT_EQ(child<QLineEdit>(window, "edtReceived")->toolTip(), "张三");
  }
  // A new window, opened after the first one is destroyed, finds nothing left unread.
  collab::TfrmMessage again(db(), prompter(), dict->context().user, MessageMode::Unread);
  again.show();
  EXPECT_EQ(child<QLabel>(again, "lblCount")->text(), "共收到0条信息");
}

// admin sees 甲, sent to everyone, and 乙, addressed to admin, but not 丙, so the history count is 2.
TEST_P(NoticeWindows, HistoryFiltersByTitleAndTheSystemUserDeletesANotice) {
  dict->logIn("admin", 0, "");
  sendTo("甲", {});
  sendTo("乙", {"admin"});
  sendTo("丙", {"张三"});
  collab::TfrmMessage window(db(), prompter(), dict->context().user, MessageMode::History);
  window.show();
  EXPECT_EQ(child<QLabel>(window, "lblCount")->text(), "历史信息2条");
  auto* table = child<QTableView>(window, "DBGridEh1");
  // The headers are collected in visual order through logicalIndex, so each column is checked
  // where it is shown.
  QStringList titles;
  for (int place = 0; place < table->model()->columnCount(); ++place)
    titles << table->model()
                  ->headerData(table->horizontalHeader()->logicalIndex(place), Qt::Horizontal)
                  .toString();
  EXPECT_EQ(titles, (QStringList{"标题", "内容", "发送日期", "发送人"}));

  auto* tree = child<QTreeWidget>(window, "TreeView1");
  const QTreeWidgetItem* second = tree->topLevelItem(0)->child(1);
  // Clicking the second child filters the records to that one notice and shows its title; clicking
  // the root brings both back.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(second).center());
  EXPECT_EQ(window.records()->recordCount(), 1);
  EXPECT_EQ(child<QLineEdit>(window, "edtTitle")->text(), second->text(0));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    tree->visualItemRect(tree->topLevelItem(0)).center());
  EXPECT_EQ(window.records()->recordCount(), 2);

  // Toggling chkReceived hides the readers field.
  child<QCheckBox>(window, "chkReceived")->click();
  EXPECT_FALSE(child<QLineEdit>(window, "edtReceived")->isVisible());

  prompter()
      .expectMessage("系统信息", "确定要删除这条数据吗?", Icon::Question, Button::Yes)
      .offering(Button::Yes | Button::No);
  // The title is read before the delete so the count query below can look for it.
  const QString deleted = child<QLineEdit>(window, "edtTitle")->text();
  QTest::mouseClick(child<QToolButton>(window, "btnDelete"), Qt::LeftButton);
  EXPECT_EQ(child<QLabel>(window, "lblCount")->text(), "历史信息1条");
  EXPECT_EQ(
      db().scalar("select count(*) from usys_inform where Title=:t", {{"t", deleted}}).toInt(), 0);
  // No flag row may be left pointing at a notice that no longer exists.
  EXPECT_EQ(
      db().scalar("select count(*) from usys_inform1 where ID not in (select ID from usys_inform)")
          .toInt(),
      0);
}

// The window tests run only on the SQLite library.
INSTANTIATE_TEST_SUITE_P(Sqlite, NoticeWindows, test::kSqliteLibrary, test::libraryKindName);

}  // namespace
