/*
 * Tests the change-password dialog through three submissions on one dialog instance: a wrong old
 * password, two new passwords that differ, then a valid change. type() fills the three fields and
 * presses OK. logRows() counts usys_log rows of the password-change kind with a given result. Each
 * step is checked against the prompter's expected message and the log. The last checks read the
 * stored pwd and use checkLogin to confirm that only the new password now works.
 */
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>

#include "ShellFixture.h"
#include "shell/UserAccounts.h"
#include "shell/windows/TfrmPassword.h"

using qor::shell::TfrmPassword;
using qor::ui::Icon;

namespace {

class Password : public ::testing::Test {
 protected:
  void type(TfrmPassword& dialog, const QString& old, const QString& first, const QString& second) {
    dialog.findChild<QLineEdit*>("OldPassword")->setText(old);
    dialog.findChild<QLineEdit*>("edtPassword1")->setText(first);
    dialog.findChild<QLineEdit*>("edtPassword2")->setText(second);
    // click() runs the handler synchronously, so checks right after type() see its outcome.
    dialog.findChild<QPushButton*>("btnOk")->click();
  }
  int logRows(const QString& result) {
    return f.count("select count(*) from usys_log where 类型='更改密码' and 应用名称=:r",
                   {{"r", result}});
  }
  qor::test::ShellFixture f;
};

TEST_F(Password, WrongOldPasswordAndMismatchKeepTheDialogThenTheNewOneIsStoredHashed) {
  f.context.user.userName = "admin";
  TfrmPassword dialog(f.context, "admin");
  dialog.show();
  f.prompter.expectMessage("系统提示",
                           "密码不正确，请重新输入密码。密码的字母必须使用正确的大小写。"
                           "请确定是否因为疏忽而按下了Caps Lock",
                           Icon::Error);
  type(dialog, "wrong", "new", "new");
  // A failed check keeps the dialog open for another try.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(logRows("失败"), 1);

  f.prompter.expectMessage("系统提示", "您输入的密码不匹配。请在两个文本框中输入新密码。",
                           Icon::Warning);
  type(dialog, "", "new", "other");
  EXPECT_TRUE(dialog.isVisible());
  // After a mismatch the first new-password field is emptied.
  EXPECT_TRUE(dialog.findChild<QLineEdit*>("edtPassword1")->text().isEmpty());

  f.prompter.expectMessage("系统提示", "您的密码已修改", Icon::Information);
  type(dialog, "", "n3w", "n3w");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(logRows("成功"), 1);
  const QString stored =
      f.connection.scalar("select pwd from usys_Users where uid='admin'").toString();
  // The stored value must differ from the typed text.
  EXPECT_NE(stored, QString("n3w"));
  EXPECT_TRUE(qor::shell::checkLogin(f.context, "admin", "n3w"));
  EXPECT_FALSE(qor::shell::checkLogin(f.context, "admin", ""));
}

}  // namespace
