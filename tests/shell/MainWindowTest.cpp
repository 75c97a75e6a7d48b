#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

#include "ShellFixture.h"
#include "definition/windows/TfrmDict.h"
#include "definition/windows/TfrmTemplate.h"
#include "shell/NoticeTimer.h"
#include "shell/windows/MainStatusBar.h"
#include "shell/windows/TfrmLogin.h"
#include "shell/windows/TfrmMain.h"
#include "support/DamagedLibrary.h"
#include "support/FileContents.h"

using qor::shell::MainStatusBar;
using qor::shell::TfrmLogin;
using qor::shell::TfrmMain;
using qor::ui::Button;
using qor::ui::Icon;

namespace {

void cancelLogin() {
  qor::test::whenModal<TfrmLogin>(
      [](TfrmLogin* dialog) { dialog->findChild<QPushButton*>("btnCancel")->click(); });
}

class MainWindow : public ::testing::Test {
 protected:
  MainWindow() {
    f.ini.writeString("qor2000", "AppTitle", "设备台账");
    f.context.arguments = {f.libraryPath()};
  }
  QString panel(TfrmMain& window, MainStatusBar::Panel p) {
    return window.statusPanels()->panelText(p);
  }
  int logRows(const QString& kind) {
    return f.count("select count(*) from usys_log where 类型=:k", {{"k", kind}});
  }

  qor::test::ShellFixture f;
};

TEST_F(MainWindow, StartsWithoutLibraryAndTheSettingsCaption) {
  f.context.arguments.clear();
  TfrmMain window(f.context);
  EXPECT_EQ(window.windowTitle(), QString("设备台账"));
  // Qt's display name would be appended to every caption, dialogs' included.
  EXPECT_NE(QGuiApplication::applicationDisplayName(), QString("设备台账"));
  EXPECT_EQ(window.navigationPanel()->windowTitle(), QString("资源中心"));
  EXPECT_EQ(panel(window, MainStatusBar::Message), QString("请选择要打开的资源库!"));
  EXPECT_FALSE(window.action("actNewLibrary")->isEnabled());
  EXPECT_FALSE(window.action("actLock")->isEnabled());
  EXPECT_FALSE(window.action("actClose")->isEnabled());
  EXPECT_TRUE(window.action("actOpen")->isEnabled());
  EXPECT_TRUE(window.action("actConnectDb")->isEnabled());
  EXPECT_EQ(f.context.user.level, 3);
  EXPECT_EQ(f.context.user.userName, QString("系统管理员"));
}

TEST_F(MainWindow, CommandLineLibraryOpensLocksRelogsAndCloses) {
  TfrmMain window(f.context);
  window.show();
  qor::test::loginWhenAsked("admin", "");
  window.FormActivate();

  ASSERT_TRUE(f.context.state.libraryOpen);
  EXPECT_EQ(window.windowTitle(), QString("办公设备管理系统"));
  EXPECT_EQ(panel(window, MainStatusBar::User), QString("        admin"));
  EXPECT_EQ(panel(window, MainStatusBar::Message), QString("欢迎使用本系统!"));
  EXPECT_TRUE(panel(window, MainStatusBar::DateTime).contains("年"));
  EXPECT_TRUE(window.clockTimer()->isActive());
  EXPECT_TRUE(window.noticeTimer()->isActive());
  EXPECT_TRUE(window.navigationPanel()->isVisible());
  EXPECT_FALSE(window.action("actOpen")->isEnabled());
  EXPECT_TRUE(window.action("actLock")->isEnabled());
  EXPECT_EQ(logRows("重新登录"), 1);
  EXPECT_EQ(logRows("进入"), 1);
  EXPECT_EQ(f.count("select 登录次数 from usys_online where 用户='admin'"), 1);

  qor::test::whenModal<qor::definition::TfrmDict>(
      [](qor::definition::TfrmDict* dialog) { dialog->reject(); });
  ASSERT_TRUE(window.action("actDictionary")->isEnabled());
  window.action("actDictionary")->trigger();
  EXPECT_EQ(f.count("select count(*) from usys_log where 类型='进入' and 应用名称='数据字典'"), 1);

  QString templatesCaption;
  qor::test::whenModal<qor::definition::TfrmTemplate>([&](qor::definition::TfrmTemplate* dialog) {
    templatesCaption = dialog->windowTitle();
    dialog->reject();
  });
  ASSERT_TRUE(window.action("actTemplates")->isEnabled());
  window.action("actTemplates")->trigger();
  EXPECT_EQ(templatesCaption, QString("模板定义--WORD模板"));

  bool lockedWhileShown = false;
  qor::test::whenModal<TfrmLogin>([&](TfrmLogin* dialog) {
    lockedWhileShown = f.context.user.locked;
    EXPECT_EQ(dialog->windowTitle(), QString("解除应用锁定"));
    dialog->findChild<QPushButton*>("btnOk")->click();
  });
  window.action("actLock")->trigger();
  EXPECT_TRUE(lockedWhileShown);
  EXPECT_FALSE(f.context.user.locked);

  qor::test::loginWhenAsked("admin", "");
  window.action("actReLogin")->trigger();
  EXPECT_TRUE(f.context.state.libraryOpen);
  EXPECT_EQ(logRows("重新登录"), 2);
  EXPECT_EQ(f.count("select 登录次数 from usys_online where 用户='admin'"), 2);

  f.prompter.expectMessage("系统提示", "是否关闭当前资源库?", Icon::Question, Button::Yes);
  window.action("actClose")->trigger();
  EXPECT_FALSE(f.context.state.libraryOpen);
  EXPECT_FALSE(f.connection.isOpen());
  EXPECT_TRUE(f.context.user.userName.isEmpty());
  EXPECT_FALSE(window.clockTimer()->isActive());
  EXPECT_FALSE(window.noticeTimer()->isActive());
  EXPECT_EQ(panel(window, MainStatusBar::User), QString("        用户未登录"));
  EXPECT_TRUE(window.action("actOpen")->isEnabled());
  EXPECT_FALSE(window.action("actLock")->isEnabled());
  EXPECT_FALSE(window.action("actDictionary")->isEnabled());
  EXPECT_EQ(window.windowTitle(), QString("办公设备管理系统"));
}

TEST_F(MainWindow, DictionaryAndRelationCommandsAreKeptForSystemUsers) {
  f.connection.exec(
      "insert into usys_Users(uid,pwd,ulevel,ugroup) values(:u,:p,'2',:g)",
      {{"u", "clerk"}, {"p", QVariant(QMetaType(QMetaType::QString))}, {"g", "财务部"}});
  TfrmMain window(f.context);
  window.show();
  qor::test::loginWhenAsked("admin", "");
  window.FormActivate();
  ASSERT_TRUE(f.context.state.libraryOpen);
  struct Login {
    const char* user;
    bool systemUser;
  };
  for (const Login login : {Login{"admin", true}, Login{"clerk", false}, Login{"admin", true}}) {
    SCOPED_TRACE(login.user);
    if (f.context.user.userName != login.user) {
      qor::test::loginWhenAsked(login.user, "");
      ASSERT_TRUE(window.reLogin());
    }
    EXPECT_EQ(window.action("actDictionary")->isEnabled(), login.systemUser);
    EXPECT_EQ(window.action("actRelation")->isVisible(), login.systemUser);
    EXPECT_TRUE(window.action("actLock")->isEnabled());
  }
}

TEST_F(MainWindow, MissingLibraryOnTheCommandLineFailsWithoutMakingTheFile) {
  const QString missing = f.library.folder() + "/缺少.qor";
  f.context.arguments = {missing};
  TfrmMain window(f.context);
  f.prompter.expectMessage("系统提示", "打开资源库文件失败!", Icon::Error)
      .withDetail("找不到文件“" + QDir::toNativeSeparators(missing) + "”");
  window.FormActivate();
  EXPECT_FALSE(f.connection.isOpen());
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_EQ(window.windowTitle(), QString("办公设备管理系统"));
}

TEST_F(MainWindow, AnEmptyLibraryFileIsRefusedWithItsCause) {
  const QString empty = f.library.folder() + "/空.qor";
  ASSERT_TRUE(qor::test::writeFile(empty, QByteArray()));
  f.context.arguments = {empty};
  TfrmMain window(f.context);
  f.prompter.expectMessage("系统提示", "打开资源库文件失败!", Icon::Error)
      .withDetail("文件不是资源库数据库: 文件是空的: " + empty);
  window.FormActivate();
  EXPECT_FALSE(f.connection.isOpen());
  EXPECT_EQ(qor::test::readFile(empty), QByteArray());
}

// Refused before the login: no login dialog, no log row, the file as it was.
TEST_F(MainWindow, ALibraryWithADamagedMetadataTableIsRefusedBeforeAnythingIsWritten) {
  const QString damaged = f.library.folder() + "/损坏.qor";
  qor::test::writeLibraryWithDamagedTable(damaged, "usys_system");
  const QByteArray before = qor::test::readFile(damaged);
  f.context.arguments = {damaged};
  TfrmMain window(f.context);
  f.prompter.expectMessage("系统提示", "打开资源库文件失败!", Icon::Error);
  window.FormActivate();
  EXPECT_TRUE(f.prompter.done());
  EXPECT_TRUE(f.prompter.asked().last().detail.startsWith("资源库文件已损坏: "))
      << f.prompter.asked().last().detail.toStdString();
  EXPECT_FALSE(f.connection.isOpen());
  EXPECT_FALSE(f.context.state.libraryOpen);
  EXPECT_EQ(qor::test::readFile(damaged), before);
}

TEST_F(MainWindow, ATextFileNamedAsALibraryIsNoLibrary) {
  const QString text = f.library.folder() + "/说明.qor";
  ASSERT_TRUE(qor::test::writeFile(text, "这是一个文本文件。\r\n"));
  f.context.arguments = {text};
  TfrmMain window(f.context);
  f.prompter.expectMessage("系统提示", "打开资源库文件失败!", Icon::Error)
      .withDetail("文件不是资源库数据库: " + text);
  window.FormActivate();
  EXPECT_FALSE(f.connection.isOpen());
}

// The mode bits decide, so the test holds when run by the administrator.
TEST_F(MainWindow, AReadOnlyLibraryIsSaidOnceAndLoggedIntoWithoutLogOrOnlineRows) {
  const QString path = f.libraryPath();
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  const int logBefore = f.count("select count(*) from usys_log");
  const int onlineBefore = f.count("select count(*) from usys_online");
  TfrmMain window(f.context);
  window.show();
  f.prompter.expectMessage(
      "系统提示", "资源库文件是只读的，只能查看，不能保存修改；本次使用不记录日志和在线情况。",
      Icon::Information);
  qor::test::loginWhenAsked("admin", "");
  window.FormActivate();
  EXPECT_TRUE(f.prompter.done());
  ASSERT_TRUE(f.context.state.libraryOpen);
  EXPECT_TRUE(f.connection.isReadOnly());
  EXPECT_EQ(panel(window, MainStatusBar::User), QString("        admin"));
  EXPECT_EQ(f.count("select count(*) from usys_log"), logBefore);
  EXPECT_EQ(f.count("select count(*) from usys_online"), onlineBefore);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(MainWindow, CancelledLoginAtStartLeavesNoLibraryAndIsNotRepeated) {
  TfrmMain window(f.context);
  cancelLogin();
  f.prompter.expectMessage("系统提示", "是否关闭当前资源库?", Icon::Question, Button::Yes);
  window.FormActivate();
  EXPECT_FALSE(f.context.state.libraryOpen);
  EXPECT_FALSE(f.connection.isOpen());
  window.FormActivate();  // a later activation asks nothing
  EXPECT_FALSE(f.connection.isOpen());
}

TEST_F(MainWindow, CancelledLoginEndsTheProgramWhenUserCancelIsSet) {
  f.ini.writeBool("qor2000", "UserCancel", true);
  TfrmMain window(f.context);
  bool endRequested = false;
  QObject::connect(&window, &TfrmMain::programEndRequested, [&] { endRequested = true; });
  cancelLogin();
  window.FormActivate();
  EXPECT_TRUE(endRequested);
  EXPECT_FALSE(f.context.state.libraryOpen);
  EXPECT_EQ(f.count("select count(*) from usys_log where 类型='取消登录'"), 1);
}

// The failing statement shows under "详细", with its parameters as placeholders only.
TEST_F(MainWindow, FailingCommandIsReportedUnderTheApplicationTitle) {
  TfrmMain window(f.context);
  f.connection.exec("drop table usys_online");
  f.prompter.expectMessage("设备台账", "操作未能完成：数据库报告了错误。", Icon::Error)
      .offering(Button::Ok)
      .withDetail(
          "no such table: usys_online\n详细：Update usys_online set 在线情况 =:state,"
          "最后一次在线时间=:LastDate where 用户 =:UserName and 计算机名称=:computer");
  EXPECT_FALSE(window.reLogin());
  EXPECT_TRUE(f.prompter.done());
}

TEST_F(MainWindow, ExitAsksFirstWhenTheSettingsSaySo) {
  TfrmMain window(f.context);
  window.show();
  f.prompter.expectMessage("系统提示", "是否确定退出应用?", Icon::Question, Button::No);
  window.close();
  EXPECT_TRUE(window.isVisible());
  f.prompter.expectMessage("系统提示", "是否确定退出应用?", Icon::Question, Button::Yes);
  window.close();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
