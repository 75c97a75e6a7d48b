// An administrator narrows, groups, corrects and checks the demo register in its grid
// window: pinyin initials, a department filter, the group tree with counts, a location
// replaced in every record that has it, and the duplicate check.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "DemoLibrary.h"
#include "core/library/AppContext.h"
#include "core/library/LibraryFile.h"
#include "grid/windows/GridHost.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "support/Child.h"
#include "support/ModalDialog.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace qor;
using test::child;

namespace {

// Shows the 设备管理 application of an 80-record demo library in a TfrmDBGrid with no host, for an
// admin at level 0.
class GridFindingScenario : public ::testing::Test {
 protected:
  GridFindingScenario() {
    const QString path = dir.file(demo::kLibraryFileName);
    demo::createDemoLibrary(path, QString(), 80);
    // The empty password matches the one the library was created with.
    core::connectLibraryFile(connection, path, QString());
    context.connection = &connection;
    context.settings = &ini;
    context.prompter = &prompter;
    context.user.userName = "admin";
    context.user.level = 0;
    context.app.title = "设备管理";
    // The application number is the usys_system id of 设备管理; toInt gives 0 if no row matches.
    context.app.number =
        connection.scalar("select id from usys_system where AppTitle='设备管理'").toInt();
    window = std::make_unique<grid::TfrmDBGrid>(context, grid::GridHost{});
    // Turning off delete-on-close keeps the unique_ptr the only owner, so closing the window
    // cannot free it behind the pointer.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    window->showApplication("设备管理", "设备管理", QString());
  }

  // `stored` counts in the database while `shown` counts grid rows; comparing the two checks each
  // filter against plain SQL.
  int stored(const QString& sql) { return connection.scalar(sql).toInt(); }
  int shown() { return window->records()->recordCount(); }
  QStringList shownValues(const QString& field) {
    QStringList values;
    for (int row = 0; row < shown(); ++row)
      values << window->records()->valueAt(row, window->records()->fieldIndex(field)).toString();
    return values;
  }

  test::TempDir dir;
  settings::IniFile ini{dir.file("qor2000.ini")};
  data::Connection connection;
  test::ScriptedPrompter prompter;
  core::AppContext context;
  std::unique_ptr<grid::TfrmDBGrid> window;
};

TEST_F(GridFindingScenario, NarrowGroupReplaceAndCheckTheRegister) {
  window->findChild<QAction*>("ToolButton1")->trigger();
  auto* field = child<QComboBox>(*window, "FieldComboBox");
  auto* value = child<QLineEdit>(*window, "edtValue");

  field->setCurrentText("设备名称");
  // setText does not emit textEdited, so the signal is emitted by hand to make the grid narrow by
  // pinyin initials.
  value->setText("bjb");  // 笔记本电脑
  emit value->textEdited(value->text());
  EXPECT_EQ(shown(), stored("select count(*) from 设备管理 where 设备名称='笔记本电脑'"));
  QStringList names = shownValues("设备名称");
  names.removeDuplicates();
  EXPECT_EQ(names, QStringList{"笔记本电脑"});
  value->clear();
  emit value->textEdited(QString());
  // Clearing the value brings back all 80 records.
  EXPECT_EQ(shown(), 80);

  field->setCurrentText("使用部门");
  value->setText("技术部");
  // The filter button toggles: the first click filters on 部门, and the second removes the filter
  // again.
  child<QPushButton>(*window, "btnFilter")->click();
  EXPECT_EQ(shown(), stored("select count(*) from 设备管理 where 部门='技术部'"));
  child<QPushButton>(*window, "btnFilter")->click();
  EXPECT_EQ(shown(), 80);

  // Counts must be switched on before grouping so that the node labels carry "(n)", as in
  // "全部(80)".
  context.app.groupShowsCounts = true;
  test::whenModalShown([](QWidget& dialog) {
    child<QComboBox>(dialog, "group1")->setCurrentText("设备分类");
    child<QComboBox>(dialog, "group2")->setCurrentText("使用部门");
    child<QPushButton>(dialog, "btnOK")->click();
  });
  window->findChild<QAction*>("btnGroup")->trigger();
  auto* tree = child<QTreeWidget>(*window, "TreeView1");
  QTreeWidgetItem* root = tree->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), "全部(80)");
  QTreeWidgetItem* office = root->child(0);
  ASSERT_GT(office->childCount(), 0);
  emit tree->itemClicked(office->child(0), 0);
  const QString departmentNode = office->child(0)->text(0);
  // The count in the clicked department node's label must equal the number of rows shown, for
  // example "(3)" for three rows.
  EXPECT_EQ(QString("(%1)").arg(shown()), departmentNode.mid(departmentNode.indexOf('(')));
  emit tree->itemClicked(root, 0);

  const int inLab = stored("select count(*) from 设备管理 where 存放地点='研发楼4层'");
  // Asserting at least one match keeps the replace check from passing on nothing.
  ASSERT_GT(inLab, 0);
  // The prompter's answers are queued before the trigger, in the order they are asked: confirm
  // first, then the count report.
  prompter
      .expectMessage("系统提示", "确定要替换当前集合的数据记录吗？", ui::Icon::Question,
                     ui::Button::Yes)
      .expectMessage("系统提示", QString("有%1条数据被替换！").arg(inLab), ui::Icon::Information);
  test::whenModalShown([](QWidget& dialog) {
    child<QComboBox>(dialog, "cmbField")->setCurrentText("存放地点");
    child<QLineEdit>(dialog, "edtSearch")->setText("研发楼4层");
    child<QLineEdit>(dialog, "edtReplace")->setText("研发楼5层");
    child<QPushButton>(dialog, "btnFirst")->click();  // a match enables the replace buttons
    child<QPushButton>(dialog, "btnReplaceAll")->click();
    child<QPushButton>(dialog, "btnClose")->click();
  });
  window->findChild<QAction*>("mnuRep")->trigger();
  EXPECT_EQ(stored("select count(*) from 设备管理 where 存放地点='研发楼5层'"), inLab);
  EXPECT_EQ(stored("select count(*) from 设备管理 where 存放地点='研发楼4层'"), 0);

  // This counts name and model pairs occurring more than once, not duplicate rows, and the check
  // dialog is expected to report the same number.
  const int pairs = stored(
      "select count(*) from (select 设备名称, 规格型号 from 设备管理 "
      "group by 设备名称, 规格型号 having count(*) > 1) g");
  QString result;
  test::whenModalShown([&result](QWidget& dialog) {
    // Select-all is cleared first so that only 设备名称 and 规格型号 are checked.
    child<QCheckBox>(dialog, "chkSelectAll")->setChecked(false);
    child<QCheckBox>(dialog, "chk设备名称")->setChecked(true);
    child<QCheckBox>(dialog, "chk规格型号")->setChecked(true);
    child<QPushButton>(dialog, "btnCheck")->click();
    result = child<QLabel>(dialog, "pnlResultCount")->text();
    child<QPushButton>(dialog, "btnClose")->click();
  });
  window->findChild<QAction*>("mnuCheck")->trigger();
  EXPECT_EQ(result, QString("查重结果:%1").arg(pairs));
}

}  // namespace
