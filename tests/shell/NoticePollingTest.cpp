/*
 * Tests how the main window delivers unread notices, against a fresh library or the demo library.
 * The notice timer is stepped by hand with tick(), and the notice actions are triggered directly.
 * After admin logs in, the tests check whether a message window appears and in which mode.
 * recentMessageWindow() reports the latest window; each test closes the one it found and flushes
 * deferred deletes before the next check, which expects no window. The third test also switches
 * users with re-login and then waits for the real timer instead of ticking it.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "DemoLibrary.h"
#include "ShellFixture.h"
#include "collab/NoticeSending.h"
#include "collab/windows/TfrmMessage.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/LibraryPassword.h"
#include "shell/NoticeTimer.h"
#include "shell/windows/TfrmMain.h"
#include "support/Child.h"
#include "support/ModalDialog.h"
#include "support/TempDir.h"
#include "users/UserRecords.h"

using qor::collab::MessageMode;
using qor::shell::TfrmMain;
using qor::test::child;
using qor::ui::Button;
using qor::ui::Icon;

namespace {

// After login the notice timer looks for the user's unread notices and shows them in a
// message window of their own.
TEST(NoticePolling, ANewNoticePopsUpAtTheNextTickAndOnlyOnce) {
  qor::test::ShellFixture f;
  // The library path as program argument makes FormActivate open that library at start-up.
  f.context.arguments = {f.libraryPath()};
  TfrmMain window(f.context);
  window.show();
  // Armed before FormActivate: it polls for the modal login dialog that activation opens and
  // answers it from inside that dialog's event loop.
  qor::test::loginWhenAsked("admin", "");
  window.FormActivate();
  ASSERT_TRUE(f.context.state.libraryOpen);

  // Ticks at once instead of waiting out the interval; no notice exists yet, so no window may
  // open.
  window.noticeTimer()->tick();
  EXPECT_EQ(qor::collab::recentMessageWindow(), nullptr);

  qor::collab::sendNotice(f.connection,
                          {"通知", "下午开会", "system", QDateTime::currentDateTime()}, {});
  // The notice just inserted is unread for admin, so this tick must open a window listing it.
  window.noticeTimer()->tick();
  qor::collab::TfrmMessage* shown = qor::collab::recentMessageWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->mode(), qor::collab::MessageMode::Unread);
  EXPECT_EQ(shown->findChild<QLabel*>("lblCount")->text(), QString("共收到1条信息"));
  // Showing the window must leave polling running.
  EXPECT_TRUE(window.noticeTimer()->isActive());
  shown->close();
  // Runs the pending deleteLater deletions so the closed window is destroyed before the next
  // check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The notice was shown once and is no longer unread, so this tick must open nothing; this is the
  // "only once" of the test name.
  window.noticeTimer()->tick();
  EXPECT_EQ(qor::collab::recentMessageWindow(), nullptr);
}

// Collects the captions under the first top-level item of TreeView1, which the checks treat as one
// notice title each. That item must exist.
QStringList noticeTitles(const qor::collab::TfrmMessage& window) {
  const QTreeWidgetItem* root = child<QTreeWidget>(window, "TreeView1")->topLevelItem(0);
  QStringList titles;
  for (int i = 0; i < root->childCount(); ++i) titles << root->child(i)->text(0);
  return titles;
}

// Same close-then-flush as in the first test, so later checks see no leftover window.
void closeMessages(qor::collab::TfrmMessage* window) {
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "信息查看(&V)..." opens the unread notices at once, without waiting for the timer, and
// says so when there are none left.
TEST(NoticePolling, ViewingNoticesShowsTheUnreadOnesOrSaysThereAreNone) {
  qor::test::ShellFixture f;
  f.context.arguments = {f.libraryPath()};
  TfrmMain window(f.context);
  qor::test::loginWhenAsked("admin", "");
  window.FormActivate();
  ASSERT_TRUE(f.context.state.libraryOpen);
  qor::collab::sendNotice(f.connection,
                          {"通知", "下午开会", "system", QDateTime::currentDateTime()}, {});

  // The action runs synchronously, so the window exists as soon as trigger() returns, with no tick
  // needed.
  window.action("actViewNotices")->trigger();
  qor::collab::TfrmMessage* shown = qor::collab::recentMessageWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->mode(), MessageMode::Unread);
  EXPECT_EQ(shown->findChild<QLabel*>("lblCount")->text(), QString("共收到1条信息"));
  closeMessages(shown);

  // Registered before the trigger that raises it; the notice was read through the previous window,
  // so nothing is left.
  f.prompter.expectMessage("系统提示", "没有发现新消息!", Icon::Information);
  window.action("actViewNotices")->trigger();
  EXPECT_EQ(qor::collab::recentMessageWindow(), nullptr);
}

// In the demo library admin adds a user and sends him a notice through "信息发布(&P)...";
// when he logs in, the notice timer shows it within its first interval, and he finds it
// again among his history.
TEST(NoticePolling, AdminsNoticeReachesASecondUserAfterHisLogin) {
  qor::test::ShellFixture f;
  qor::test::TempDir files;
  const QString demo = files.file(qor::demo::kLibraryFileName);
  qor::demo::createDemoLibrary(demo, qor::settings::libraryPassword(f.ini), 20);
  // Turns off the reminder window at start-up so it cannot block FormActivate (see
  // RemindersAfterOpening).
  f.ini.writeBool("qor2000", "Event", false);
  f.context.arguments = {demo};
  TfrmMain window(f.context);
  window.show();
  qor::test::loginWhenAsked("admin", "");
  window.FormActivate();
  ASSERT_TRUE(f.context.state.libraryOpen);
  // The new user must exist before publishing so the picker offers a check box with his name.
  qor::users::addUser(f.connection, {"张三", 3, ""}, "");

  f.prompter.expectMessage("系统提示", "确定要发送吗？", Icon::Information, Button::Yes);
  // The picker hook is armed inside the editor hook and before rbChosen and btnSend are clicked,
  // so a picker opened by those clicks is handled. Only 张三 is ticked, which keeps the notice from
  // admin.
  qor::test::whenModalShown([](QWidget& editor) {
    QTest::keyClicks(child<QLineEdit>(editor, "title"), "meeting");
    QTest::keyClicks(child<QPlainTextEdit>(editor, "content"), "at three");
    qor::test::whenModalShown([](QWidget& picker) {
      for (QCheckBox* box : picker.findChildren<QCheckBox*>())
        if (box->text() == "张三") box->setChecked(true);
      QTest::mouseClick(child<QPushButton>(picker, "btnOK"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QRadioButton>(editor, "rbChosen"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(editor, "btnSend"), Qt::LeftButton);
  });
  window.action("actPublishNotice")->trigger();
  EXPECT_EQ(f.count("select count(*) from usys_inform where Title='meeting'"), 1);
  // Still the 1000 ms first interval, because nothing has ticked since login.
  EXPECT_EQ(window.noticeTimer()->interval(), 1000);
  window.noticeTimer()->tick();
  EXPECT_EQ(qor::collab::recentMessageWindow(), nullptr);  // not sent to admin

  // Armed before actReLogin opens the login dialog.
  qor::test::loginWhenAsked("张三", "");
  window.action("actReLogin")->trigger();
  ASSERT_EQ(f.context.user.userName, "张三");
  // qWaitFor spins the event loop for up to 3000 ms, so the real timer's 1000 ms first interval
  // fires inside it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return qor::collab::recentMessageWindow() != nullptr; }, 3000));
  qor::collab::TfrmMessage* popped = qor::collab::recentMessageWindow();
  EXPECT_EQ(popped->mode(), MessageMode::Unread);
  EXPECT_EQ(noticeTitles(*popped), QStringList{"meeting"});
  closeMessages(popped);

  f.prompter.expectMessage("系统提示", "没有发现新消息!", Icon::Information);
  window.action("actViewNotices")->trigger();
  EXPECT_EQ(qor::collab::recentMessageWindow(), nullptr);

  // Read notices stay reachable through the history view, which lists the same title in History
  // mode.
  window.action("actNoticeHistory")->trigger();
  qor::collab::TfrmMessage* history = qor::collab::recentMessageWindow();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->mode(), MessageMode::History);
  EXPECT_EQ(noticeTitles(*history), QStringList{"meeting"});
  closeMessages(history);
}

}  // namespace
