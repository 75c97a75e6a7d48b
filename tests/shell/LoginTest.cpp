/*
 * Drives the login dialog, the lock screen and the online-user bookkeeping against a library built
 * by ShellFixture. Each test sets up the library's tables, the ini settings and the scripted
 * prompter, then clicks through TfrmLogin or calls the login helpers directly and checks what
 * landed in the context, the ini and the usys_* tables. Prompter messages and `whenModal` handlers
 * must be queued before the click or call that raises them, because they answer dialogs that block
 * until handled. LoginOnEngine repeats the table rebuild, the name and password check and the
 * login counting on every library kind, skipping a kind whose server is not available.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ShellFixture.h"
#include "core/library/UserPasswords.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "shell/OnlineTable.h"
#include "shell/UserAccounts.h"
#include "shell/windows/TfrmLogin.h"
#include "shell/windows/TfrmMain.h"
#include "shell/windows/TfrmPassword.h"

using qor::shell::TfrmLogin;
using qor::test::LibraryFixture;
using qor::ui::Button;
using qor::ui::Icon;

namespace {

// The warning shown for each refused attempt; the prompter matches it word for word, so it must
// stay identical to the dialog's text.
const QString kRefused =
    "系统无法让您登录。请确定您的用户名，然后再次输入密码。密码必须使用正确的大小写。"
    "请确定是否因为疏忽而按下了Caps Lock。";

class Login : public ::testing::Test {
 protected:
  // Inserts a row straight into usys_Users with named binds. The password is a QVariant so a
  // caller can pass a hash, an empty string or a null string that binds as SQL NULL.
  void addUser(const QString& uid, const QVariant& pwd, const QString& level = "1",
               const QString& group = "财务部") {
    f.connection.exec("insert into usys_Users(uid,pwd,ulevel,ugroup) values(:u,:p,:l,:g)",
                      {{"u", uid}, {"p", pwd}, {"l", level}, {"g", group}});
  }
  // One attempt as a user makes it: the typed name, the password, then OK. Each call counts as one
  // try against the dialog's failure limit.
  void type(TfrmLogin& dialog, const QString& name, const QString& password) {
    dialog.findChild<QLineEdit*>("UName")->setText(name);
    dialog.findChild<QLineEdit*>("Password")->setText(password);
    dialog.findChild<QPushButton*>("btnOk")->click();
  }

  qor::test::ShellFixture f;
};

// The dialog is only constructed, never shown, so the users table is already rebuilt and listed
// with its three default users by the time the constructor returns.
TEST_F(Login, MissingUsersTableIsRebuiltWhenTheDialogOpens) {
  f.connection.exec("drop table usys_Users");
  TfrmLogin dialog(f.context, TfrmLogin::Mode::Login);
  auto* users = dialog.findChild<QComboBox*>("ComboUser");
  ASSERT_TRUE(users->isVisibleTo(&dialog));
  QStringList names;
  for (int i = 0; i < users->count(); ++i) names << users->itemText(i);
  EXPECT_EQ(names, QStringList({"admin", "user", "guest"}));
}

// The ini's Login/UserName picks the preselected list entry. With the list in use, the typed-name
// field is hidden and focus starts in the password field.
TEST_F(Login, ListOffersTheUsersAndPreselectsTheLastOne) {
  f.ini.writeString("Login", "UserName", "admin");
  f.context.user.userName.clear();
  TfrmLogin dialog(f.context, TfrmLogin::Mode::Login);
  dialog.show();
  EXPECT_EQ(dialog.findChild<QComboBox*>("ComboUser")->currentText(), QString("admin"));
  EXPECT_FALSE(dialog.findChild<QLineEdit*>("UName")->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit*>("Password"));
}

// Two refusals are queued for the two wrong tries; the third try succeeds. Admin ends with level 0
// and its name is written back to the ini.
TEST_F(Login, TwoFailuresThenTheRightPasswordLogsIn) {
  f.connection.exec("update usys_Users set pwd=:p where uid='admin'",
                    {{"p", qor::core::hashPassword("secret")}});
  f.prompter.expectMessage("登录消息", kRefused, Icon::Warning)
      .expectMessage("登录消息", kRefused, Icon::Warning);
  TfrmLogin dialog(f.context, TfrmLogin::Mode::Login);
  dialog.show();
  type(dialog, "admin", "wrong");
  type(dialog, "admin", "");
  EXPECT_TRUE(dialog.isVisible());
  type(dialog, "admin", "secret");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(f.context.user.userName, QString("admin"));
  EXPECT_EQ(f.context.user.level, 0);
  EXPECT_EQ(f.ini.readString("Login", "UserName"), QString("admin"));
}

// The fixture is shared across both loop passes, so UserCancel is rewritten each time. Three
// failures give three refusals plus the final notice and reject the dialog; only the outcome
// differs: EndProgram when UserCancel is true, otherwise Refused.
TEST_F(Login, ThirdFailureEndsTheDialogAndUserCancelEndsTheProgram) {
  for (const bool userCancel : {false, true}) {
    f.ini.writeBool("qor2000", "UserCancel", userCancel);
    f.prompter.expectMessage("登录消息", kRefused, Icon::Warning)
        .expectMessage("登录消息", kRefused, Icon::Warning)
        .expectMessage("登录消息", kRefused, Icon::Warning)
        .expectMessage("登录消息", "登录失败，请于管理员联系!", Icon::Warning);
    TfrmLogin dialog(f.context, TfrmLogin::Mode::Login);
    dialog.show();
    for (int i = 0; i < 3; ++i) type(dialog, "admin", "wrong");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.outcome(), userCancel ? qor::shell::LoginOutcome::EndProgram
                                           : qor::shell::LoginOutcome::Refused);
  }
}

// The rules checkLogin keeps. A NULL password matches only an empty entry, and a hashed one
// matches only its own plaintext. Names match exactly, so "Admin" fails where "admin" passes. An
// empty or unknown name fails. The user fields are set to sentinels before every case so that a
// refusal can be shown to leave them untouched.
TEST_F(Login, CheckFollowsStoredPasswordAndExactName) {
  addUser("clerk", QVariant(QMetaType(QMetaType::QString)));  // NULL password
  addUser("boss", qor::core::hashPassword("pw"));
  struct Case {
    const char* name;
    const char* password;
    bool loggedIn;
  } cases[] = {
      {"clerk", "", true},  {"clerk", "x", false}, {"boss", "", false}, {"boss", "pw", true},
      {"Admin", "", false}, {"admin", "", true},   {"", "", false},     {"nobody", "", false},
  };
  for (const Case& c : cases) {
    f.context.user.userName = "before";
    f.context.user.level = 3;
    f.context.user.group = "g";
    const bool result = qor::shell::checkLogin(f.context, c.name, c.password);
    EXPECT_EQ(result, c.loggedIn) << c.name << "/" << c.password;
    if (!c.loggedIn) {
      EXPECT_EQ(f.context.user.userName, QString("before")) << c.name;
      EXPECT_EQ(f.context.user.level, 3) << c.name;
      EXPECT_EQ(f.context.user.group, QString("g")) << c.name;
    } else {
      EXPECT_EQ(f.context.user.userName, QString(c.name));
    }
  }
}

// usys_log is dropped first, so the cancel must recreate it before writing its "取消登录" row. The
// cancel also clears the current user name.
TEST_F(Login, CancelWritesTheLogAndRebuildsAMissingLogTable) {
  f.connection.exec("drop table usys_log");
  f.context.user.userName = "admin";
  TfrmLogin dialog(f.context, TfrmLogin::Mode::Login);
  dialog.show();
  dialog.findChild<QPushButton*>("btnCancel")->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(f.context.user.userName.isEmpty());
  EXPECT_EQ(f.count("select count(*) from usys_log where 类型='取消登录' and 用户='admin'"), 1);
}

// In Unlock mode neither reject() nor close() hides the dialog. A wrong password raises an error
// and empties the password field, and only the user's own password accepts the dialog.
TEST_F(Login, LockScreenCannotBeCancelledAndOpensWithTheUsersPassword) {
  f.connection.exec("update usys_Users set pwd=:p where uid='admin'",
                    {{"p", qor::core::hashPassword("secret")}});
  f.context.user.userName = "admin";
  TfrmLogin dialog(f.context, TfrmLogin::Mode::Unlock);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QString("解除应用锁定"));
  EXPECT_FALSE(dialog.findChild<QPushButton*>("btnCancel")->isEnabled());
  EXPECT_FALSE(dialog.findChild<QPushButton*>("btnPass")->isVisible());
  EXPECT_FALSE(dialog.findChild<QComboBox*>("ComboUser")->isEnabled());
  dialog.reject();  // Escape or the window's close
  dialog.close();
  EXPECT_TRUE(dialog.isVisible());

  f.prompter.expectMessage("应用已琐定",
                           "密码不正确，请重新输入密码。密码的字母必须使用正确的大小写。"
                           "请确定是否因为疏忽而按下了Caps Lock",
                           Icon::Error);
  type(dialog, "admin", "wrong");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.findChild<QLineEdit*>("Password")->text().isEmpty());
  type(dialog, "admin", "secret");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// UserList decides whether the name comes from the combo box or the line edit. Each case either
// expects a prompt or expects the password dialog to open for that name.
TEST_F(Login, ChangePasswordNeedsAKnownUserFirst) {
  struct Case {
    bool userList;
    const char* name;     // chosen in the list, or typed without it; empty: none
    const char* message;  // empty: the password dialog opens for the name
  } cases[] = {
      {true, "", "选择用户名!"}, {false, "", "输入用户名!"}, {false, "nobody", "非法用户名或口令!"},
      {false, "admin", ""},      {true, "clerk", ""},
  };
  addUser("clerk", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.userList ? " from the list" : " typed"));
    f.ini.writeBool("qor2000", "UserList", c.userList);
    f.context.user.userName.clear();
    TfrmLogin dialog(f.context, TfrmLogin::Mode::Login);
    dialog.show();
    auto* users = dialog.findChild<QComboBox*>("ComboUser");
    auto* name = dialog.findChild<QLineEdit*>("UName");
    if (c.userList) {
      // When no item has the name, findText gives -1 and the list shows no choice. setCurrentIndex
      // does not emit activated, so the signal is raised by hand, as a user's pick would raise it.
      users->setCurrentIndex(users->findText(c.name));
      emit users->activated(users->currentIndex());
    } else {
      name->setText(c.name);
    }
    QString passwordDialogUser;
    // A non-empty message means the click must end in that prompt. Otherwise the handler records
    // the name the password dialog shows and rejects it, so nothing changes.
    if (*c.message)
      f.prompter.expectMessage("登录消息", c.message, Icon::Information);
    else
      qor::test::whenModal<qor::shell::TfrmPassword>([&](qor::shell::TfrmPassword* password) {
        passwordDialogUser = password->findChild<QLabel*>("lblUserName")->text();
        password->reject();
      });
    dialog.findChild<QPushButton*>("btnPass")->click();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(passwordDialogUser, *c.message ? QString() : QString(c.name));
    EXPECT_TRUE(dialog.isVisible());
    // Only an unknown typed name sends the focus back to the name field.
    if (QString(c.message) == "非法用户名或口令!") {
      EXPECT_EQ(dialog.focusWidget(), name);
    }
  }
}

// The connection is closed inside the modal handler, so the lock screen is already open when the
// database is lost. Answering No keeps the screen up and asks again on the next try; Yes emits
// programEndRequested.
TEST_F(Login, LockScreenOffersToQuitOnceTheDatabaseIsLost) {
  f.context.user.userName = "admin";
  qor::shell::TfrmMain window(f.context);
  bool endRequested = false;
  QObject::connect(&window, &qor::shell::TfrmMain::programEndRequested,
                   [&] { endRequested = true; });
  const QString question = "无法验证密码：与数据库的连接已中断。是否退出系统?";
  qor::test::whenModal<TfrmLogin>([&](TfrmLogin* lockScreen) {
    f.connection.close();
    // Declining keeps the application locked; the next try asks again.
    f.prompter.expectMessage("应用已琐定", question, Icon::Question, Button::No)
        .offering(Button::Yes | Button::No)
        .withDetail("数据库连接未打开");
    lockScreen->findChild<QPushButton*>("btnOk")->click();
    EXPECT_TRUE(lockScreen->isVisible());
    EXPECT_FALSE(endRequested);
    f.prompter.expectMessage("应用已琐定", question, Icon::Question, Button::Yes)
        .offering(Button::Yes | Button::No);
    lockScreen->findChild<QPushButton*>("btnOk")->click();
    // Ends the modal loop if the screen stayed open, so lockApplication still returns and the test
    // can report the failure.
    if (lockScreen->isVisible()) {
      ADD_FAILURE() << "the lock screen stayed open";
      lockScreen->done(QDialog::Rejected);
    }
  });
  window.lockApplication();
  EXPECT_TRUE(f.prompter.done());
  EXPECT_TRUE(endRequested);
  // After the Yes answer the user is no longer marked locked.
  EXPECT_FALSE(f.context.user.locked);
}

// another() builds a second context on the same database with its own prompter, standing for a
// second running copy. A second markOnline for the same user keeps a single row and raises 登录次数 to
// 2. markOffline then sets 在线情况 to 0 on that shared row.
TEST_F(Login, OnlineRowCountsLoginsAcrossCopiesOfTheProgram) {
  qor::test::ScriptedPrompter otherPrompter;
  auto other = f.another(otherPrompter);
  const QString rows = "select count(*) from usys_online where 用户='admin'";
  const QString logins = "select 登录次数 from usys_online where 用户='admin'";
  f.context.user.userName = "admin";
  qor::shell::markOnline(f.context);
  EXPECT_EQ(f.count(rows), 1);
  EXPECT_EQ(f.count(logins), 1);
  other->user.userName = "admin";
  qor::shell::markOnline(*other);
  EXPECT_EQ(f.count(rows), 1);
  EXPECT_EQ(f.count(logins), 2);
  qor::shell::markOffline(*other);
  EXPECT_EQ(f.count("select count(*) from usys_online where 在线情况=0"), 1);
}

// The login against the library's engine: the same dialog and window on SQLite and on a
// PostgreSQL server library.
class LoginOnEngine : public ::testing::TestWithParam<LibraryFixture::Kind> {
 protected:
  // The fixture is built for the parameter's engine. SetUp skips the test before its body when
  // that library is not available.
  LoginOnEngine() : f(GetParam()) {}
  void SetUp() override {
    if (!f.library.available()) GTEST_SKIP() << f.library.skipReason().toStdString();
  }
  // Table names go through the engine's dialect quoting so the drop statements work on every
  // engine.
  QString quoted(const QString& table) { return f.connection.dialect().quote(table); }

  qor::test::ShellFixture f;
};

// The dialog is constructed before the rows are checked, so the rebuild happens at construction on
// this engine too.
TEST_P(LoginOnEngine, MissingUsersTableIsRebuiltAndTheCheckFollowsNameAndPassword) {
  f.connection.exec("drop table " + quoted("usys_Users"));
  f.context.user.userName.clear();
  TfrmLogin dialog(f.context, TfrmLogin::Mode::Login);
  auto* users = dialog.findChild<QComboBox*>("ComboUser");
  QStringList names;
  for (int i = 0; i < users->count(); ++i) names << users->itemText(i);
  EXPECT_EQ(names, QStringList({"admin", "user", "guest"}));

  // Level '2' and a NULL password: an empty password field must log clerk in and carry the level
  // and group into the context.
  f.connection.exec(
      "insert into usys_Users(uid,pwd,ulevel,ugroup) values(:u,:p,'2',:g)",
      {{"u", "clerk"}, {"p", QVariant(QMetaType(QMetaType::QString))}, {"g", "财务部"}});
  f.prompter.expectMessage("登录消息", kRefused, Icon::Warning)
      .expectMessage("登录消息", kRefused, Icon::Warning);
  dialog.show();
  // Both names fail with the empty password: "Admin" by case and "nobody" by absence. That gives
  // the two queued refusals and leaves the user name empty and the level at 3.
  for (const char* name : {"Admin", "nobody"}) {
    dialog.findChild<QLineEdit*>("UName")->setText(name);
    dialog.findChild<QPushButton*>("btnOk")->click();
  }
  EXPECT_TRUE(f.context.user.userName.isEmpty());
  EXPECT_EQ(f.context.user.level, 3);
  dialog.findChild<QLineEdit*>("UName")->setText("clerk");
  dialog.findChild<QPushButton*>("btnOk")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(f.context.user.userName, QString("clerk"));
  EXPECT_EQ(f.context.user.level, 2);
  EXPECT_EQ(f.context.user.group, QString("财务部"));
}

TEST_P(LoginOnEngine, EachLoginCountsOnTheOnlineRowAndIsLogged) {
  qor::shell::TfrmMain window(f.context);
  // Each pass answers the modal login as admin with an empty password. Both logins share one
  // online row whose count equals the pass number, and each adds a "进入" log entry.
  for (int login = 1; login <= 2; ++login) {
    qor::test::whenModal<TfrmLogin>([](TfrmLogin* dialog) {
      dialog->findChild<QLineEdit*>("UName")->setText("admin");
      dialog->findChild<QPushButton*>("btnOk")->click();
    });
    ASSERT_TRUE(window.reLogin());
    EXPECT_EQ(f.count("select count(*) from usys_online where 用户='admin'"), 1);
    EXPECT_EQ(f.count("select 登录次数 from usys_online where 用户='admin'"), login);
  }
  EXPECT_TRUE(f.connection.scalar("select 在线情况 from usys_online").toBool());
  EXPECT_EQ(f.count("select count(*) from usys_log where 类型='进入' and 用户='admin'"), 2);

  // A cancelled login logs "取消登录", rebuilding a missing log table first.
  qor::test::whenModal<TfrmLogin>([this](TfrmLogin* dialog) {
    // The log table is dropped while the login dialog is already open, so the cancel must rebuild
    // it.
    f.connection.exec("drop table " + quoted("usys_log"));
    dialog->findChild<QPushButton*>("btnCancel")->click();
  });
  // After the cancel the main window asks whether to close the library; the answer No keeps it
  // open. reLogin still returns false and the user is marked offline.
  f.prompter.expectMessage("系统提示", "是否关闭当前资源库?", Icon::Question, Button::No);
  EXPECT_FALSE(window.reLogin());
  EXPECT_FALSE(f.connection.scalar("select 在线情况 from usys_online").toBool());
  EXPECT_EQ(f.count("select count(*) from usys_log where 类型='取消登录'"), 1);
}

// Runs the suite once per library kind, naming each run by libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, LoginOnEngine, qor::test::kLibraryKinds,
                         qor::test::libraryKindName);

}  // namespace
