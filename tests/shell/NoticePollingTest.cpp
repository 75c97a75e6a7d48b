#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>

#include "ShellFixture.h"
#include "collab/NoticeSending.h"
#include "collab/windows/TfrmMessage.h"
#include "shell/NoticeTimer.h"
#include "shell/windows/TfrmMain.h"

using qor::shell::TfrmMain;

namespace {

// After login the notice timer looks for the user's unread notices and shows them in a
// message window of their own.
TEST(NoticePolling, ANewNoticePopsUpAtTheNextTickAndOnlyOnce) {
  qor::test::ShellFixture f;
  f.context.arguments = {f.libraryPath()};
  TfrmMain window(f.context);
  window.show();
  qor::test::loginWhenAsked("admin", "");
  window.FormActivate();
  ASSERT_TRUE(f.context.state.libraryOpen);

  window.noticeTimer()->tick();
  EXPECT_EQ(qor::collab::recentMessageWindow(), nullptr);

  qor::collab::sendNotice(f.connection,
                          {"通知", "下午开会", "system", QDateTime::currentDateTime()}, {});
  window.noticeTimer()->tick();
  qor::collab::TfrmMessage* shown = qor::collab::recentMessageWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->mode(), qor::collab::MessageMode::Unread);
  EXPECT_EQ(shown->findChild<QLabel*>("lblCount")->text(), QString("共收到1条信息"));
  EXPECT_TRUE(window.noticeTimer()->isActive());
  shown->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  window.noticeTimer()->tick();
  EXPECT_EQ(qor::collab::recentMessageWindow(), nullptr);
}

}  // namespace
