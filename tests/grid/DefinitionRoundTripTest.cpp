// What the definition windows store is what a grid window opened afterwards shows.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "GridFixture.h"
#include "definition/windows/TfrmDict.h"
#include "definition/windows/TfrmGridField.h"
#include "definition/windows/TfrmRelation.h"
#include "support/Child.h"

using namespace qor;
using test::child;

namespace {

class DefinitionRoundTrip : public test::GridTest {};

TEST_P(DefinitionRoundTrip, ACaptionAndASumFooterSetInTheDictionaryEditorShowInTheGrid) {
  {
    definition::TfrmDict editor(context(), {});
    editor.FormCreate();
    prompter().expectMessage("系统提示", "数据字典中,不存在《设备管理》的信息,要创建吗?",
                             ui::Icon::Information, ui::Button::Yes);
    auto* tree = child<QTreeWidget>(editor, "TreeView1");
    emit tree->itemDoubleClicked(tree->findItems("设备管理", Qt::MatchExactly).first(), 0);
    ASSERT_TRUE(editor.records()->locate("EField", "数量"));
    child<QLineEdit>(editor, "Cfield")->setText("台数");
    child<QCheckBox>(editor, "fvtSum")->click();
    child<QToolButton>(editor, "nbPost")->click();
  }
  auto window = open();
  EXPECT_EQ(titles(*window), (QStringList{"编号", "名称", "部门", "台数", "价格", "备注"}));
  ui::DataGrid& grid = *window->grid();
  ASSERT_EQ(grid.footerRowCount(), 1);
  EXPECT_EQ(grid.footerText(0, columnOf(*window, "数量")), "8");
}

TEST_P(DefinitionRoundTrip, TheCustomViewOfTheGridHidesColumnsAndAddsCalculatedOnes) {
  dict->addField("设备管理", "编号", {{"Cfield", "设备编号"}});
  auto window = open();
  QTimer::singleShot(0, [] {
    auto* view = qobject_cast<definition::TfrmGridField*>(QApplication::activeModalWidget());
    ASSERT_NE(view, nullptr);
    child<QCheckBox>(*view, "CheckBox1")->click();
    auto* fields = child<QListWidget>(*view, "CheckListBox1");
    for (const QString caption : {"部门", "备注"})
      fields->findItems(caption, Qt::MatchExactly).first()->setCheckState(Qt::Unchecked);
    child<QPushButton>(*view, "btnAdd")->click();
    child<QLineEdit>(*view, "edtName")->setText("金额");
    child<QLineEdit>(*view, "edtExpression")->setText("数量*价格");
    child<QPushButton>(*view, "btnConfirm")->click();
    child<QPushButton>(*view, "btnOK")->click();
  });
  window->findChild<QAction*>("view")->trigger();
  EXPECT_EQ(library->settings().readString("设备管理", "FieldList"), "编号,名称,数量,价格");
  EXPECT_EQ(titles(*window), (QStringList{"设备编号", "名称", "数量", "价格", "金额"}));
}

TEST_P(DefinitionRoundTrip, AFieldTheCustomViewKeepsButTheTableLostIsLeftOutOfTheGrid) {
  library->settings().writeString("设备管理", "FieldList", "名称,旧字段");
  auto window = open();
  QTimer::singleShot(0, [] {
    auto* view = qobject_cast<definition::TfrmGridField*>(QApplication::activeModalWidget());
    ASSERT_NE(view, nullptr);
    auto* fields = child<QListWidget>(*view, "CheckListBox1");
    fields->findItems("数量", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    child<QPushButton>(*view, "btnOK")->click();
  });
  window->findChild<QAction*>("view")->trigger();
  EXPECT_EQ(library->settings().readString("设备管理", "FieldList"), "名称,旧字段,数量");
  EXPECT_EQ(titles(*window), (QStringList{"名称", "数量"}));
}

TEST_P(DefinitionRoundTrip, DetailsDefinedInTheRelationWindowBecomeTheGridsDetailTabsInTheirOrder) {
  dict->createTable("维修", {{"编号", "varchar(10)"}, {"内容", "varchar(20)"}},
                    {{"0001", "换墨盒"}, {"0001", "清洁"}, {"0002", "重装"}});
  {
    definition::TfrmRelation relations(db(), prompter(), {"设备管理", appId, library->folder()});
    relations.FormCreate();
    for (const QString title : {"维修记录", "全部维修"}) {
      child<QToolButton>(relations, "nbInsert")->click();
      child<QLineEdit>(relations, "DetailTitle")->setText(title);
      child<QComboBox>(relations, "SecondTable")->setEditText("维修");
      if (title == "维修记录") {
        child<QComboBox>(relations, "MField1")->setEditText("编号");
        child<QComboBox>(relations, "DField1")->setEditText("编号");
      }
      child<QToolButton>(relations, "nbPost")->click();
    }
  }
  auto window = open();
  auto* tabs = window->findChild<QTabWidget*>("PageControl1");
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "维修记录");
  EXPECT_EQ(tabs->tabText(1), "全部维修");
  EXPECT_EQ(window->findChild<ui::DataGrid*>("DetailGrid1")->model()->rowCount(), 2);
  // Blank link fields mean no link: every row of the table.
  EXPECT_EQ(window->findChild<ui::DataGrid*>("DetailGrid2")->model()->rowCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, DefinitionRoundTrip, test::kLibraryKinds, test::libraryKindName);

}  // namespace
