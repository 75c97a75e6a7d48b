#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "UsersFixture.h"
#include "core/library/UserPasswords.h"
#include "platform/data/Connection.h"
#include "users/windows/TfrmAddModiUser.h"

using namespace qor;
using qor::ui::Icon;
using qor::users::TfrmAddModiUser;
using test::child;

namespace {

class UserDialog : public test::UsersTest {
 protected:
  void SetUp() override {
    UsersTest::SetUp();
    if (IsSkipped()) return;
    dict->insertRow("usys_usergroup", {{"GroupName", "财务科"}});
    dict->insertRow("usys_usergroup", {{"GroupName", "后勤'科"}});
  }
  void type(TfrmAddModiUser& dialog, const QString& name, const QString& password) {
    child<QLineEdit>(dialog, "edtUserName")->setText(name);
    child<QLineEdit>(dialog, "edtPassword")->setText(password);
  }
  void clickOk(TfrmAddModiUser& dialog) { child<QPushButton>(dialog, "btnOK")->click(); }
  bool logsIn(const QString& name, const QString& password) {
    return core::checkUserPassword(db(), name, password).has_value();
  }
};

TEST_P(UserDialog, AddsAUserWithLevelGroupAndHashedPassword) {
  TfrmAddModiUser dialog(db(), prompter(), std::nullopt);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "新添用户");
  auto* levels = child<QComboBox>(dialog, "cmbLevel");
  EXPECT_EQ(levels->count(), 4);
  EXPECT_EQ(levels->itemText(2), "部门用户");
  auto* groups = child<QComboBox>(dialog, "ComboBox1");
  EXPECT_EQ(groups->count(), 2);
  EXPECT_EQ(groups->itemText(1), "后勤'科");
  EXPECT_FALSE(child<QLineEdit>(dialog, "edtUserCode")->isEnabled());
  EXPECT_FALSE(child<QComboBox>(dialog, "cmbUserState")->isEnabled());
  EXPECT_EQ(child<QLineEdit>(dialog, "edtPassword")->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(child<QCheckBox>(dialog, "chkClearPassword")->isVisible());

  prompter().expectMessage("系统提示！", "用户名称不能为空，请检查!", Icon::Warning);
  type(dialog, "   ", "pw");
  clickOk(dialog);
  prompter().expectMessage("系统提示！", "用户[admin]已存在，请选择输入其他用户名!", Icon::Error);
  type(dialog, "admin", "pw");
  clickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());

  levels->setCurrentIndex(2);
  groups->setCurrentIndex(1);
  prompter().expectMessage("系统提示！", "用户李'四添加完成!", Icon::Information);
  type(dialog, "李'四", "pw");
  clickOk(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(userValue("ulevel", "李'四").toString(), "2");
  EXPECT_EQ(userValue("descrip", "李'四").toString(), "部门用户");
  EXPECT_EQ(userValue("ugroup", "李'四").toString(), "后勤'科");
  EXPECT_TRUE(core::isPasswordHash(userValue("pwd", "李'四").toString()));
  EXPECT_TRUE(logsIn("李'四", "pw"));
}

TEST_P(UserDialog, ATypedGroupOutsideTheListIsStoredAsTyped) {
  TfrmAddModiUser dialog(db(), prompter(), std::nullopt);
  dialog.show();
  child<QComboBox>(dialog, "ComboBox1")->setEditText("新部门");
  prompter().expectMessage("系统提示！", "用户王五添加完成!", Icon::Information);
  type(dialog, "王五", "");
  clickOk(dialog);
  EXPECT_EQ(userValue("ugroup", "王五").toString(), "新部门");
  EXPECT_EQ(userValue("ulevel", "王五").toString(), "3");
  EXPECT_TRUE(logsIn("王五", ""));
}

TEST_P(UserDialog, ModifyingNeverShowsThePasswordAndKeepsItUnlessToldOtherwise) {
  const QString hash = core::hashPassword("old");
  const int id = addUserRow("张三", "1", "管理用户", "后勤'科", hash);
  addUserRow("李四", "3", "普通用户");

  struct Case {
    const char* name;
    const char* typed;
    bool clear;
    const char* logsInWith;
  };
  for (const Case& c : {Case{"empty box keeps", "", false, "old"},
                        Case{"typed password replaces", "new", false, "new"},
                        Case{"clear box clears", "", true, ""}}) {
    SCOPED_TRACE(c.name);
    TfrmAddModiUser dialog(db(), prompter(), id);
    dialog.show();
    EXPECT_EQ(child<QLineEdit>(dialog, "edtUserName")->text(), "张三");
    EXPECT_EQ(child<QLineEdit>(dialog, "edtPassword")->text(), "");
    EXPECT_EQ(child<QComboBox>(dialog, "cmbLevel")->currentIndex(), 1);
    EXPECT_EQ(child<QComboBox>(dialog, "ComboBox1")->currentIndex(), 1);
    auto* clear = child<QCheckBox>(dialog, "chkClearPassword");
    EXPECT_TRUE(clear->isVisible());
    EXPECT_EQ(clear->text(), "清除口令");

    clear->setChecked(c.clear);
    prompter().expectMessage("系统提示！", "用户张三修改完成!", Icon::Information);
    child<QLineEdit>(dialog, "edtPassword")->setText(c.typed);
    clickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(logsIn("张三", c.logsInWith));
  }
}

TEST_P(UserDialog, ModifyingRefusesAnotherUsersNameAndRenames) {
  const int id = addUserRow("张三", "1", "管理用户");
  addUserRow("李四", "3", "普通用户");
  TfrmAddModiUser dialog(db(), prompter(), id);
  dialog.show();
  prompter().expectMessage("系统提示！", "用户[李四]已存在，请选择输入其他用户名!", Icon::Error);
  child<QLineEdit>(dialog, "edtUserName")->setText("李四");
  clickOk(dialog);
  EXPECT_TRUE(dialog.isVisible());

  child<QComboBox>(dialog, "cmbLevel")->setCurrentIndex(2);
  prompter().expectMessage("系统提示！", "用户张五修改完成!", Icon::Information);
  child<QLineEdit>(dialog, "edtUserName")->setText("张五");
  clickOk(dialog);
  EXPECT_EQ(userValue("ulevel", "张五").toString(), "2");
  EXPECT_EQ(userValue("descrip", "张五").toString(), "部门用户");
  EXPECT_EQ(count("select count(*) from usys_users where uid='张三'"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, UserDialog, test::kLibraryKinds, test::libraryKindName);

}  // namespace
