// An administrator describes the demo register in the definition windows; a grid window
// opened afterwards, and the look-up services it uses, show every change.
#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "DemoLibrary.h"
#include "ShellFixture.h"
#include "core/dictionary/CaptionServices.h"
#include "core/dictionary/FieldInputServices.h"
#include "core/dictionary/StatisticsServices.h"
#include "core/library/AppContext.h"
#include "core/library/LibraryFile.h"
#include "definition/windows/TfrmCode1.h"
#include "definition/windows/TfrmDict.h"
#include "definition/windows/TfrmGridField.h"
#include "definition/windows/TfrmRelation.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/LibraryPassword.h"
#include "platform/ui/DataGrid.h"
#include "support/Child.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace qor;
using test::child;
using ui::Button;
using ui::Icon;

namespace {

const QString kApp = "设备管理";

class DefinitionScenario : public ::testing::Test {
 protected:
  DefinitionScenario() {
    const QString path = dir.file(demo::kLibraryFileName);
    demo::createDemoLibrary(path, settings::libraryPassword(ini), 12);
    core::connectLibraryFile(connection, path, settings::libraryPassword(ini));
    connection.exec("create table 维修 (设备编号 varchar(20), 内容 varchar(40))");
    context.connection = &connection;
    context.settings = &ini;
    context.prompter = &prompter;
    context.user.userName = "admin";
    context.user.level = 0;
    context.user.programFolder = dir.path();
    context.state.libraryOpen = true;
    context.app.title = kApp;
    context.app.mainTable = kApp;
    context.app.number =
        connection.scalar("select id from usys_system where AppTitle='设备管理'").toInt();
  }

  void describeInTheDictionary() {
    definition::TfrmDict editor(context, {});
    editor.FormCreate();
    auto* tree = child<QTreeWidget>(editor, "TreeView1");
    const auto node = [tree](const QString& text) {
      return tree->findItems(text, Qt::MatchExactly).first();
    };
    emit tree->itemDoubleClicked(node(kApp), 0);
    prompter.expectMessage("系统提示", "是否确定要删除[设备管理]的数据集合?", Icon::Question,
                           Button::Yes);
    child<QPushButton>(editor, "btnDelete")->click();
    prompter.expectMessage("系统提示", "数据字典中,不存在《设备管理》的信息,要创建吗?",
                           Icon::Information, Button::Yes);
    emit tree->itemDoubleClicked(node(kApp), 0);

    data::Recordset& rows = *editor.records();
    ASSERT_TRUE(rows.locate("EField", "单价"));
    child<QLineEdit>(editor, "Cfield")->setText("单价(元)");
    child<QCheckBox>(editor, "fvtSum")->click();
    child<QToolButton>(editor, "nbPost")->click();
    ASSERT_TRUE(rows.locate("EField", "使用状况"));
    child<QPlainTextEdit>(editor, "Range")->setPlainText("在用");
    child<QToolButton>(editor, "nbPost")->click();
  }

  void editTheValueList() {
    definition::TfrmCode1 lists(connection, prompter, kApp);
    lists.FormActivate();
    auto* pages = child<QTabWidget>(lists, "PageControl1");
    ASSERT_EQ(pages->count(), 1);
    qobject_cast<QPlainTextEdit*>(pages->widget(0))->setPlainText("在用\n维修\n报废");
    child<QPushButton>(lists, "btnOK")->click();
  }

  void addADetail() {
    definition::TfrmRelation relations(connection, prompter,
                                       {kApp, context.app.number, dir.path()});
    relations.FormCreate();
    child<QToolButton>(relations, "nbInsert")->click();
    child<QLineEdit>(relations, "DetailTitle")->setText("维修记录");
    child<QComboBox>(relations, "SecondTable")->setEditText("维修");
    child<QComboBox>(relations, "MField1")->setEditText("设备编号");
    child<QComboBox>(relations, "DField1")->setEditText("设备编号");
    child<QToolButton>(relations, "nbPost")->click();
  }

  std::unique_ptr<grid::TfrmDBGrid> openGrid() {
    auto window = std::make_unique<grid::TfrmDBGrid>(context, grid::GridHost{});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    window->showApplication(kApp, kApp, QString());
    return window;
  }

  void hideTwoColumns(grid::TfrmDBGrid& window) {
    test::whenModal<definition::TfrmGridField>([](definition::TfrmGridField* view) {
      child<QCheckBox>(*view, "CheckBox1")->click();
      auto* fields = child<QListWidget>(*view, "CheckListBox1");
      for (const QString caption : {"存放地点", "备注"})
        for (QListWidgetItem* item : fields->findItems(caption, Qt::MatchExactly))
          item->setCheckState(Qt::Unchecked);
      child<QPushButton>(*view, "btnOK")->click();
    });
    window.findChild<QAction*>("view")->trigger();
  }

  static QStringList titles(grid::TfrmDBGrid& window) {
    QStringList result;
    const auto* model = window.grid()->model();
    for (int column = 0; column < model->columnCount(); ++column)
      if (!window.grid()->isColumnHidden(column))
        result << model->headerData(column, Qt::Horizontal).toString();
    return result;
  }

  test::TempDir dir;
  settings::IniFile ini{dir.file("qor2000.ini")};
  data::Connection connection;
  test::ScriptedPrompter prompter;
  core::AppContext context;
};

TEST_F(DefinitionScenario, WhatTheAdministratorDefinesIsWhatTheGridShows) {
  describeInTheDictionary();
  editTheValueList();
  addADetail();
  EXPECT_EQ(core::GetFieldCaption(connection, core::LibraryKind::Resource, kApp, "单价"),
            "单价(元)");
  EXPECT_EQ(core::GetFooterFields(connection, kApp).sum, QStringList{"单价"});
  EXPECT_EQ(core::GetFieldInputRule(connection, kApp, "使用状况").choiceList,
            "在用\r\n维修\r\n报废");

  auto window = openGrid();
  const QStringList before = titles(*window);
  ASSERT_TRUE(before.contains("单价(元)"));
  ASSERT_TRUE(before.contains("存放地点"));
  EXPECT_EQ(window->grid()->footerRowCount(), 1);
  auto* details = window->findChild<QTabWidget*>("PageControl1");
  ASSERT_EQ(details->count(), 1);
  EXPECT_EQ(details->tabText(0), "维修记录");

  hideTwoColumns(*window);
  QStringList after = before;
  after.removeAll("存放地点");
  after.removeAll("备注");
  EXPECT_EQ(after.size(), before.size() - 2);
  EXPECT_EQ(titles(*window), after);
}

}  // namespace
