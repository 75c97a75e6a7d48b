// An administrator builds an application on the demo library through the windows: a new
// directory, a table designed for it, a grid application over the table made with the
// wizard, a second user's rights set in its properties, then renamed and moved.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "DemoLibrary.h"
#include "core/library/AppContext.h"
#include "core/library/LibraryFile.h"
#include "definition/windows/FieldDesignGrid.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "shell/navigation/ApplicationTree.h"
#include "shell/navigation/NavigationPanel.h"
#include "shell/navigation/TreeEditing.h"
#include "support/Child.h"
#include "support/ModalDialog.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "users/AppRights.h"

using namespace qor;
using test::child;

namespace {

// Builds the demo library, opens it, and adds 张三 at level 3. It then gives an admin context a
// navigation panel on its tree page. dir is declared first because ini's initializer uses it.
class TreeBuildingScenario : public ::testing::Test {
 protected:
  TreeBuildingScenario() {
    const QString path = dir.file(demo::kLibraryFileName);
    demo::createDemoLibrary(path, QString(), 5);
    core::connectLibraryFile(connection, path, QString());
    connection.exec("insert into usys_Users (uid, ulevel, ugroup) values ('张三', '3', '技术部')");
    context.connection = &connection;
    context.settings = &ini;
    context.prompter = &prompter;
    context.user.userName = "admin";
    context.user.level = 0;
    context.user.programFolder = dir.path();
    // Set by hand because no main window opens the library here.
    context.state.libraryOpen = true;
    panel = std::make_unique<shell::NavigationPanel>(context);
    panel->build();
    panel->showPage(shell::NavigationPanel::Page::Tree);
    // The editing commands are a child object of the tree widget.
    editing = panel->tree()->findChild<shell::TreeEditing*>();
  }

  // Commands act on the tree's current item, so select makes the single exact, recursive match
  // current.
  QTreeWidgetItem* select(const QString& caption) {
    const auto found = panel->tree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << caption.toStdString();
    if (found.isEmpty()) return nullptr;
    panel->tree()->setCurrentItem(found.first());
    return found.first();
  }

  test::TempDir dir;
  settings::IniFile ini{dir.file("qor2000.ini")};
  data::Connection connection;
  test::ScriptedPrompter prompter;
  core::AppContext context;
  std::unique_ptr<shell::NavigationPanel> panel;
  shell::TreeEditing* editing = nullptr;
};

TEST_F(TreeBuildingScenario, DirectoryTableApplicationRightsRenameAndMove) {
  // Keeps the caption of the demo directory holding 设备管理, so the move target can be found later.
  const QString demoDirectory = select("设备管理")->parent()->text(0);
  editing->newDirectory(true);
  // The new directory appears captioned 新目录 and is then renamed.
  QTreeWidgetItem* directory = select("新目录");
  // rename() starts the edit; the setText that follows commits the new caption.
  editing->rename();
  directory->setText(0, "人事");

  prompter.expectMessage("系统提示", "数据表「人员名单」创建成功，字段：姓名、部门",
                         ui::Icon::Information);
  // The designer hook is armed before btnNewTable is clicked. The last grid row is named, a row is
  // added, and the new last row is named, giving two fields.
  test::whenModalShown([](QWidget& wizard) {
    test::whenModalShown([](QWidget& designer) {
      child<QLineEdit>(designer, "edtTableName")->setText("人员名单");
      auto* fields = child<definition::FieldDesignGrid>(designer, "grdFields");
      fields->item(fields->rowCount() - 1, definition::FieldDesignGrid::NameColumn)
          ->setText("姓名");
      child<QPushButton>(designer, "btnAddField")->click();
      fields->item(fields->rowCount() - 1, definition::FieldDesignGrid::NameColumn)
          ->setText("部门");
      child<QPushButton>(designer, "btnOK")->click();
    });
    child<QPushButton>(wizard, "btnNewTable")->click();
    // Creating the table leaves it chosen in the wizard's table list.
    EXPECT_EQ(child<QComboBox>(wizard, "cboTable")->currentText(), "人员名单");
    child<QLineEdit>(wizard, "edtName")->setText("人员表格");
    child<QPushButton>(wizard, "btnOK")->click();
  });
  // The wizard's application goes into the selected directory.
  select("人事");
  editing->newGridApplication();
  QTreeWidgetItem* application = select("人员表格");
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->parent(), directory);
  // The registry id is kept to query rights and the row after the rename and move.
  const int id = shell::ApplicationTree::idOf(application);

  test::whenModalShown([](QWidget& properties) {
    auto* user = child<QWidget>(properties, "userRow_张三");
    // All six rights are cleared first, so only browse stays granted.
    for (const char* box :
         {"chkBrowse", "chkUpdate", "chkAdd", "chkDelete", "chkPrint", "chkExport"})
      child<QCheckBox>(*user, box)->setChecked(false);
    child<QCheckBox>(*user, "chkBrowse")->setChecked(true);
    child<QPushButton>(properties, "btnOk")->click();
  });
  editing->showProperties();
  const users::AppRights rights = users::GetAppRights(connection, "张三", id);
  EXPECT_TRUE(rights.browse);
  EXPECT_FALSE(rights.add);

  editing->rename();
  application->setText(0, "人员管理");
  prompter.expectMessage("确认信息", "是否确认要移动该节点?", ui::Icon::Question, ui::Button::Yes);
  // Dropping onto the demo directory asks for confirmation, answered Yes.
  editing->dropNode(application, select(demoDirectory));

  const auto row = data::openRecordset(
      connection, "select AppTitle, FirstTable, Parent from usys_system where id=:id",
      {{"id", id}});
  EXPECT_EQ(row->value("AppTitle").toString(), "人员管理");
  EXPECT_EQ(row->value("FirstTable").toString(), "人员名单");
  // Parent holds the target directory's child code, not its id.
  EXPECT_EQ(
      row->value("Parent").toString(),
      connection.scalar("select child from usys_system where AppTitle=:t", {{"t", demoDirectory}})
          .toString());
  EXPECT_EQ(connection.scalar("select AppTitle from usys_system where AppTitle='人事'").toString(),
            "人事");
  // The designer created a real table, not just a registry entry.
  EXPECT_TRUE(connection.tableExists("人员名单"));
}

}  // namespace
