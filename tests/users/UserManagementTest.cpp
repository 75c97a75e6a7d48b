#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "UsersFixture.h"
#include "core/library/UserPasswords.h"
#include "platform/data/Connection.h"
#include "platform/ui/DataGrid.h"
#include "users/windows/TfrmUserManger.h"

using namespace qor;
using qor::ui::Button;
using qor::ui::Icon;
using qor::users::TfrmUserManger;
using test::child;

namespace {

class UserManagement : public test::UsersTest {
 protected:
  QStringList headers(TfrmUserManger& window) {
    auto* grid = child<ui::DataGrid>(window, "DBGrid1");
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    return titles;
  }
  // Makes the list's row of the user current.
  void selectUser(TfrmUserManger& window, const QString& name) {
    auto* grid = child<ui::DataGrid>(window, "DBGrid1");
    QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r)
      if (model->index(r, 0).data().toString().trimmed() == name) {
        grid->setCurrentIndex(model->index(r, 0));
        return;
      }
    ADD_FAILURE() << "no row of " << name.toStdString();
  }
  QString currentName(TfrmUserManger& window) {
    auto* grid = child<ui::DataGrid>(window, "DBGrid1");
    return grid->model()->index(grid->currentIndex().row(), 0).data().toString().trimmed();
  }
  bool enabled(TfrmUserManger& window, const char* button) {
    return child<QPushButton>(window, button)->isEnabled();
  }
};

TEST_P(UserManagement, ListsNamesAndLevelsAndEnablesTheCommandsPerRow) {
  addUserRow("张三", "1", "管理用户", "", core::hashPassword("secret"));
  TfrmUserManger window(db(), "admin", prompter());
  window.show();
  EXPECT_EQ(window.windowTitle(), "用户管理");
  EXPECT_EQ(headers(window), (QStringList{"用户名称", "级别定义"}));
  auto* grid = child<ui::DataGrid>(window, "DBGrid1");
  EXPECT_EQ(grid->columnWidth(0), 114);
  EXPECT_EQ(grid->columnWidth(1), 90);
  EXPECT_EQ(child<QPushButton>(window, "btnAdd")->toolTip(), "添加新用户");
  EXPECT_EQ(child<QPushButton>(window, "btnGroup")->toolTip(), "用户组维护");

  selectUser(window, "admin");
  EXPECT_FALSE(enabled(window, "btnRight"));   // a system user
  EXPECT_FALSE(enabled(window, "btnDelete"));  // the logged-in user
  selectUser(window, "张三");
  EXPECT_TRUE(enabled(window, "btnRight"));
  EXPECT_TRUE(enabled(window, "btnDelete"));
}

TEST_P(UserManagement, DeletingAsksFirstAndNeverDeletesTheLoggedInUser) {
  // Names compare with case here, so "Admin" is another row, which the command still
  // refuses as the logged-in user.
  addUserRow("Admin", "1", "管理用户");
  addUserRow("张'三", "1", "管理用户");
  dict->insertRow("usys_displist", {{"Appid", 1}, {"UserID", "张'三"}, {"browseRight", true}});
  TfrmUserManger window(db(), "admin", prompter());
  window.show();

  selectUser(window, "Admin");
  prompter().expectMessage("系统提示！", "不能删除当前用户", Icon::Warning);
  child<QPushButton>(window, "btnDelete")->click();
  EXPECT_EQ(count("select count(*) from usys_users"), 3);

  selectUser(window, "张'三");
  prompter()
      .expectMessage("系统提示！", "确定要删除用户:张'三吗？", Icon::Question, Button::No)
      .offering(Button::Yes | Button::No);
  child<QPushButton>(window, "btnDelete")->click();
  EXPECT_EQ(count("select count(*) from usys_users"), 3);

  prompter().expectMessage("系统提示！", "确定要删除用户:张'三吗？", Icon::Question, Button::Yes);
  child<QPushButton>(window, "btnDelete")->click();
  EXPECT_EQ(count("select count(*) from usys_users where uid=:u", {{"u", "张'三"}}), 0);
  EXPECT_EQ(child<ui::DataGrid>(window, "DBGrid1")->model()->rowCount(), 2);
  EXPECT_EQ(count("select count(*) from usys_displist"), 1);  // rights rows stay
}

TEST_P(UserManagement, ASystemUserNeedsNoRights) {
  TfrmUserManger window(db(), "张三", prompter());
  window.show();
  selectUser(window, "admin");
  // The command is disabled for the row; reached all the same, it refuses.
  prompter().expectMessage("系统提示！", "系统用户不需要授权", Icon::Information);
  QMetaObject::invokeMethod(&window, "btnRightClick");
}

TEST_P(UserManagement, AddingReloadsTheListOnTheNewUser) {
  TfrmUserManger window(db(), "admin", prompter());
  window.show();
  prompter().expectMessage("系统提示！", "用户李四添加完成!", Icon::Information);
  test::whenModalShown([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "新添用户");
    child<QLineEdit>(dialog, "edtUserName")->setText("李四");
    child<QPushButton>(dialog, "btnOK")->click();
  });
  child<QPushButton>(window, "btnAdd")->click();
  EXPECT_EQ(currentName(window), "李四");
}

TEST_P(UserManagement, ModifyingReturnsToTheModifiedUser) {
  addUserRow("张三", "1", "管理用户");
  addUserRow("李四", "3", "普通用户");
  TfrmUserManger window(db(), "admin", prompter());
  window.show();
  selectUser(window, "张三");
  prompter().expectMessage("系统提示！", "用户张五修改完成!", Icon::Information);
  test::whenModalShown([](QWidget& dialog) {
    EXPECT_EQ(child<QLineEdit>(dialog, "edtUserName")->text(), "张三");
    child<QLineEdit>(dialog, "edtUserName")->setText("张五");
    child<QPushButton>(dialog, "btnOK")->click();
  });
  child<QPushButton>(window, "btnModify")->click();
  EXPECT_EQ(currentName(window), "张五");
}

TEST_P(UserManagement, OpensTheRightsOfTheCurrentUserAndTheDepartments) {
  addUserRow("张三", "1", "管理用户");
  TfrmUserManger window(db(), "admin", prompter());
  window.show();
  selectUser(window, "张三");
  test::whenModalShown([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "权限设置");
    EXPECT_EQ(child<QLabel>(dialog, "lblUserName")->text(), "张三");
    child<QPushButton>(dialog, "btnClose")->click();
  });
  child<QPushButton>(window, "btnRight")->click();
  test::whenModalShown([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "部门管理");
    child<QPushButton>(dialog, "btnClose")->click();
  });
  child<QPushButton>(window, "btnGroup")->click();
}

INSTANTIATE_TEST_SUITE_P(Engines, UserManagement, test::kLibraryKinds, test::libraryKindName);

}  // namespace
