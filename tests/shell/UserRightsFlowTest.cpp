// The administrator's way through the main window: user management from the "系统管理"
// group, a new user with a right on one application, and what that user sees after
// logging in again.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ShellFixture.h"
#include "platform/ui/OutlookBar.h"
#include "shell/navigation/NavigationPanel.h"
#include "shell/windows/TfrmMain.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"
#include "users/windows/TfrmAddModiUser.h"
#include "users/windows/TfrmUserManger.h"
#include "users/windows/TfrmUserRight.h"

using qor::shell::TfrmMain;
using qor::test::child;
using qor::ui::Icon;
using qor::ui::OutlookBar;
using qor::users::TfrmAddModiUser;
using qor::users::TfrmUserManger;
using qor::users::TfrmUserRight;

namespace {

// Clicks the bar button of that caption in the "系统管理" group, the bar's last.
void clickSystemButton(TfrmMain& window, const QString& caption) {
  // The "系统管理" group is expected to be the bar's last; the ASSERT_EQ below returns from this
  // helper only, so the test goes on and then fails on its own checks.
  OutlookBar& bar = *window.navigation()->bar();
  const int group = bar.groupCount() - 1;
  ASSERT_EQ(bar.groupCaption(group), "系统管理");
  // Clicks the first button whose caption matches and returns at once, so FAIL is reached only
  // when no button in the group matches.
  for (int button = 0; button < bar.buttonCount(group); ++button)
    if (bar.buttonCaption(group, button) == caption)
      return bar.buttonWidget(group, button)->click();
  FAIL() << "no button " << caption.toStdString();
}

TEST(UserRightsFlow, ANewUserWithARightOnOneApplicationSeesOnlyThatOne) {
  qor::test::ShellFixture f;
  f.context.arguments = {f.libraryPath()};
  f.ini.writeBool("qor2000", "Exit", false);
  qor::test::DictionaryFixture dict(f.library);
  // The id of 设备管理 is kept because the rights dialog names each application's row "appRow"
  // followed by that id.
  const int equipment = dict.addApplication("设备管理", "设备", {{"child", "1"}});
  dict.addApplication("通讯录", "通讯录", {{"child", "2"}});

  TfrmMain window(f.context);
  window.show();
  // The answer is set up before FormActivate, which is followed by the check that the library is
  // open, so the admin login with an empty password must already be waiting.
  qor::test::loginWhenAsked("admin", "");
  window.FormActivate();
  ASSERT_TRUE(f.context.state.libraryOpen);
  EXPECT_EQ(f.context.applicationTitles, QStringList({"设备管理", "通讯录"}));

  bool managed = false;
  // Each whenModal handler is set up before the click that opens its dialog, and the inner ones
  // are nested inside the outer one because every dialog opens from the one before it; the outer
  // one runs on the click at the bar button further down.
  qor::test::whenModal<TfrmUserManger>([&](TfrmUserManger* management) {
    qor::test::whenModal<TfrmAddModiUser>([&](TfrmAddModiUser* dialog) {
      child<QLineEdit>(*dialog, "edtUserName")->setText("张三");
      child<QComboBox>(*dialog, "cmbLevel")->setCurrentText("管理用户");
      child<QPushButton>(*dialog, "btnOK")->click();
    });
    // Set up before btnAdd so that the message raised after the add dialog's OK is already
    // expected.
    f.prompter.expectMessage("系统提示！", "用户张三添加完成!", Icon::Information);
    child<QPushButton>(*management, "btnAdd")->click();

    qor::test::whenModal<TfrmUserRight>([&](TfrmUserRight* rights) {
      QWidget* row =
          child<QWidget>(*rights, QString("appRow%1").arg(equipment).toLatin1().constData());
      child<QCheckBox>(*row, "chkBrowse")->click();
      child<QPushButton>(*rights, "btnSave")->click();
    });
    f.prompter.expectMessage("系统提示！", "用户张三权限设置保存完成!", Icon::Information);
    child<QPushButton>(*management, "btnRight")->click();
    child<QPushButton>(*management, "btnClose")->click();
    // Set only at the end of the handler, so the ASSERT after the bar click proves the management
    // dialog really opened and every step inside it was reached.
    managed = true;
  });
  clickSystemButton(window, "用户管理");
  ASSERT_TRUE(managed);

  qor::test::loginWhenAsked("张三", "");
  // Only the browse right on 设备管理 was given, so after this second login the list of application
  // titles drops 通讯录.
  ASSERT_TRUE(window.reLogin());
  EXPECT_EQ(f.context.user.userName, "张三");
  EXPECT_EQ(f.context.applicationTitles, QStringList({"设备管理"}));
}

}  // namespace
