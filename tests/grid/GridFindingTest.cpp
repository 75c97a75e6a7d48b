#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "GridFixture.h"
#include "platform/settings/IniFile.h"
#include "support/Child.h"

using namespace qor;
using test::GridTest;

namespace {

class GridFinding : public GridTest {
 protected:
  // Shows the find bar and sets its field, relation and value.
  void find(grid::TfrmDBGrid& window, const QString& field, const QString& relation,
            const QString& value) {
    if (!bar(window).isVisible()) window.findChild<QAction*>("ToolButton1")->trigger();
    test::child<QComboBox>(window, "FieldComboBox")->setCurrentText(field);
    test::child<QComboBox>(window, "combComp")->setCurrentText(relation);
    test::child<QLineEdit>(window, "edtValue")->setText(value);
  }
  static QWidget& bar(grid::TfrmDBGrid& window) {
    return *test::child<QWidget>(window, "PanelFind");
  }
  static void click(grid::TfrmDBGrid& window, const char* button) {
    test::child<QPushButton>(window, button)->click();
  }
  static QString current(grid::TfrmDBGrid& window) {
    return window.records()->value("编号").toString();
  }

  // Every node, indented by its level, expanded or not.
  static QStringList treeCaptions(const QTreeWidget& tree) {
    QStringList captions;
    const std::function<void(const QTreeWidgetItem&, int)> add = [&](const QTreeWidgetItem& item,
                                                                     int level) {
      captions << QString(2 * level, u' ') + item.text(0);
      for (int i = 0; i < item.childCount(); ++i) add(*item.child(i), level + 1);
    };
    if (tree.topLevelItemCount() > 0) add(*tree.topLevelItem(0), 0);
    return captions;
  }
  static QTreeWidgetItem* node(QTreeWidget& tree, const QString& caption) {
    const auto found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
};

TEST_P(GridFinding, FilterNarrowsToTheConditionAndThePressAfterRestores) {
  auto window = open("数量 < 5");
  find(*window, "部门", "等于", "财'务科");
  click(*window, "btnFilter");
  EXPECT_EQ(column(*window, "编号"), (QStringList{"0001", "0003"}));
  EXPECT_TRUE(test::child<QPushButton>(*window, "btnFilter")->isChecked());
  click(*window, "btnFilter");
  EXPECT_EQ(column(*window, "编号"), (QStringList{"0001", "0003"}));  // 0002 has 数量 5
  EXPECT_FALSE(test::child<QPushButton>(*window, "btnFilter")->isChecked());

  auto all = open();
  find(*all, "备注", "等于", "");
  click(*all, "btnFilter");
  EXPECT_EQ(column(*all, "编号"), (QStringList{"0001", "0003"}));
  click(*all, "btnFilter");
  find(*all, "名称", "模糊", "电");
  click(*all, "btnFilter");
  EXPECT_EQ(column(*all, "编号"), (QStringList{"0002", "0003"}));
  click(*all, "btnFilter");

  find(*all, "数量", "大于", "两");
  prompter().expectMessage("系统提示", "筛选的内容错误!", ui::Icon::Error);
  click(*all, "btnFilter");
  EXPECT_EQ(column(*all, "编号").size(), 3);
  EXPECT_FALSE(test::child<QPushButton>(*all, "btnFilter")->isChecked());
}

TEST_P(GridFinding, FindWalksOnFromTheCurrentRecordAndStartsOverAtTheEnd) {
  auto window = open();
  find(*window, "部门", "不等于", "财'务科");
  click(*window, "SpeedButton5");
  EXPECT_EQ(current(*window), "0002");
  find(*window, "数量", "大于", "1");
  click(*window, "SpeedButton5");
  EXPECT_EQ(current(*window), "0001");  // past the end, from the first again
  find(*window, "数量", "大于", "100");
  prompter().expectMessage("系统提示", "对不起，没找到你指定的记录!", ui::Icon::Information);
  click(*window, "SpeedButton5");
  EXPECT_EQ(current(*window), "0001");
  find(*window, "数量", "等于", "x");
  prompter().expectMessage("系统提示", "查找的内容错误!", ui::Icon::Error);
  click(*window, "SpeedButton5");
}

TEST_P(GridFinding, TypedPinyinInitialsNarrowTheGridAndAnEmptyBoxRestoresIt) {
  auto window = open();
  find(*window, "名称", "等于", "");
  QLineEdit* value = test::child<QLineEdit>(*window, "edtValue");
  QTest::keyClicks(value, "dn");
  EXPECT_EQ(column(*window, "编号"), QStringList{"0002"});
  QTest::keyClick(value, Qt::Key_Backspace);
  EXPECT_EQ(column(*window, "编号").size(), 3);  // 打印机, 电脑 and 电话 all begin with d
  QTest::keyClicks(value, "y");
  EXPECT_EQ(column(*window, "编号"), QStringList{"0001"});
  value->selectAll();
  QTest::keyClick(value, Qt::Key_Delete);
  EXPECT_EQ(column(*window, "编号").size(), 3);
  QTest::keyClicks(value, "x");  // nothing matches: the window's filter alone
  EXPECT_EQ(column(*window, "编号").size(), 3);
}

TEST_P(GridFinding, TakingGridValuesCopiesTheDoubleClickedCell) {
  auto window = open();
  find(*window, "名称", "等于", "");
  test::child<QWidget>(*window, "chkFilterGrid")->setProperty("checked", true);
  const QModelIndex cell = window->grid()->model()->index(1, columnOf(*window, "部门"));
  emit window->grid()->doubleClicked(cell);
  EXPECT_EQ(test::child<QComboBox>(*window, "FieldComboBox")->currentText(), "部门");
  EXPECT_EQ(test::child<QLineEdit>(*window, "edtValue")->text(), "后勤科");
}

TEST_P(GridFinding, GroupTreeFromTheSettingsFiltersByTheClickedNode) {
  library->settings().writeString("设备管理", "ClassField", "部门");
  library->settings().writeString("设备管理", "ClassField1", "名称");
  library->settings().writeBool("设备管理", "ClassDisplay", true);
  auto window = open();
  auto* tree = test::child<QTreeWidget>(*window, "TreeView1");
  ASSERT_TRUE(tree->isVisibleTo(window.get()));
  EXPECT_EQ(treeCaptions(*tree),
            (QStringList{"全部", "  后勤科", "    电脑", "  财'务科", "    打印机", "    电话"}));
  EXPECT_FALSE(test::child<QWidget>(*window, "PanelGroup")->isVisibleTo(window.get()));
  window->findChild<QAction*>("mnuExpand")->trigger();
  QTreeWidgetItem* printer = node(*tree, "打印机");
  emit tree->itemClicked(printer, 0);
  EXPECT_EQ(column(*window, "编号"), QStringList{"0001"});
  emit tree->itemClicked(printer->parent(), 0);
  EXPECT_EQ(column(*window, "编号"), (QStringList{"0001", "0003"}));
  emit tree->itemClicked(tree->topLevelItem(0), 0);
  EXPECT_EQ(column(*window, "编号").size(), 3);

  window->findChild<QAction*>("mnuShowCount")->trigger();
  EXPECT_EQ(treeCaptions(*tree).mid(0, 2), (QStringList{"全部(3)", "  后勤科(1)"}));
  emit tree->itemClicked(node(*tree, "财'务科(2)"), 0);
  EXPECT_EQ(column(*window, "编号"), (QStringList{"0001", "0003"}));

  window->findChild<QAction*>("mnuSaveToFile")->trigger();
  ASSERT_EQ(openedUrls.size(), 1);
  QFile saved(openedUrls.first().toLocalFile());
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(
      QString::fromUtf8(saved.readAll()).startsWith("全部(3)\r\n\t后勤科(1)\r\n\t\t电脑(1)\r\n"));
}

TEST_P(GridFinding, GroupTreeThatCannotBeBuiltSaysWhyAndLeavesTheWindowOpen) {
  // A number field: the tree reads it from the table, not from the loaded records.
  library->settings().writeString("设备管理", "ClassField", "数量");
  library->settings().writeBool("设备管理", "ClassDisplay", true);
  auto window = open();
  auto* tree = test::child<QTreeWidget>(*window, "TreeView1");
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  // Another program takes the grouped column away while the window is open.
  library->connection().exec("ALTER TABLE 设备 DROP COLUMN 数量");
  library->prompter().expectMessage("分组显示", "操作未能完成：数据库报告了错误。",
                                    ui::Icon::Error);
  window->findChild<QAction*>("mnuRefresh")->trigger();
  EXPECT_TRUE(library->prompter().done());
  EXPECT_TRUE(window->isVisible());
}

TEST_P(GridFinding, RecordAddedUnderAGroupNodeTakesTheNodesValuesWithOrWithoutABaseFilter) {
  library->settings().writeString("设备管理", "ClassField", "部门");
  library->settings().writeString("设备管理", "ClassField1", "名称");
  library->settings().writeBool("设备管理", "ClassDisplay", true);
  for (const QString& baseFilter : {QString(), QStringLiteral("数量 < 10")}) {
    auto window = open(baseFilter);
    auto* tree = test::child<QTreeWidget>(*window, "TreeView1");
    window->findChild<QAction*>("mnuExpand")->trigger();
    emit tree->itemClicked(node(*tree, "打印机"), 0);
    window->findChild<QAction*>("add")->trigger();
    data::Recordset& records = *window->records();
    EXPECT_EQ(records.value("部门").toString(), "财'务科") << baseFilter.toStdString();
    EXPECT_EQ(records.value("名称").toString(), "打印机") << baseFilter.toStdString();
    records.cancel();
  }
}

TEST_P(GridFinding, GroupTreeOfADepartmentUserCountsTheOwnGroupOnly) {
  logIn("张三", 2, "财'务科");
  context().app.groupShowsCounts = true;
  library->settings().writeString("设备管理", "ClassField", "部门");
  library->settings().writeBool("设备管理", "ClassDisplay", true);
  auto window = open();
  auto* tree = test::child<QTreeWidget>(*window, "TreeView1");
  EXPECT_EQ(treeCaptions(*tree), (QStringList{"全部(2)", "  财'务科(2)"}));
  EXPECT_TRUE(test::child<QWidget>(*window, "PanelGroup")->isVisibleTo(window.get()));
}

TEST_P(GridFinding, GroupPanelWritesTheChosenLevelsAndBuildsTheTree) {
  auto window = open();
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    test::child<QComboBox>(*dialog, "group1")->setCurrentText("名称");
    test::child<QComboBox>(*dialog, "group2")
        ->setCurrentText("名称");  // repeats the first: dropped
    test::child<QComboBox>(*dialog, "group3")->setCurrentText("部门");
    test::child<QPushButton>(*dialog, "btnOK")->click();
  });
  window->findChild<QAction*>("btnGroup")->trigger();
  settings::IniFile& ini = library->settings();
  EXPECT_EQ(ini.readString("设备管理", "ClassField"), "名称");
  EXPECT_EQ(ini.readString("设备管理", "ClassField1"), "");
  EXPECT_EQ(ini.readString("设备管理", "ClassField2"), "部门");
  EXPECT_TRUE(ini.readBool("设备管理", "ClassDisplay", false));
  auto* tree = test::child<QTreeWidget>(*window, "TreeView1");
  EXPECT_EQ(treeCaptions(*tree), (QStringList{"全部", "  打印机", "    财'务科", "  电脑",
                                              "    后勤科", "  电话", "    财'务科"}));

  test::child<QToolButton>(*window, "btnHideTree")->click();
  EXPECT_EQ(test::child<QWidget>(*window, "PanelTree")->width(), 1);
  EXPECT_TRUE(test::child<QWidget>(*window, "btnShowTree")->isVisibleTo(window.get()));
}

TEST_P(GridFinding, DuplicateCheckOpensFromTheDataMenuOnTheWindowsTable) {
  auto window = open();
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "frmCheck");
    EXPECT_EQ(test::child<QLabel>(*dialog, "pnlTableCount")->text(), "数据表1:3");
    test::child<QPushButton>(*dialog, "btnClose")->click();
  });
  window->findChild<QAction*>("mnuCheck")->trigger();
}

INSTANTIATE_TEST_SUITE_P(Engines, GridFinding, test::kLibraryKinds, test::libraryKindName);

}  // namespace
