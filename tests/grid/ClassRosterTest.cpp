#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "GridFixture.h"
#include "platform/data/Connection.h"
#include "support/Child.h"

using namespace qor;
using test::child;
using test::GridTest;

namespace {

class ClassRoster : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("学生档案",
                      {{"编号", "varchar(10) PRIMARY KEY"},
                       {"姓名", "varchar(20)"},
                       {"班级", "varchar(20)"},
                       {"当前状态", "varchar(10)"}},
                      {{"1", "张三", "一班", "在读"},
                       {"2", "李四", "一班", "在读"},
                       {"3", "王五", "二班", "在读"}});
    dict->createTable("班级管理", {{"班级名称", "varchar(20)"}}, {{"一班"}, {"二班"}, {"三班"}});
  }

  std::unique_ptr<grid::TfrmDBGrid> openRoster(const QString& title) {
    return open({}, title, "学生档案");
  }

  static QTreeWidget& list(grid::TfrmDBGrid& window) {
    return *child<QTreeWidget>(window, "ListView1");
  }
  static void chooseClass(grid::TfrmDBGrid& window, const QString& name) {
    auto* tree = child<QTreeWidget>(window, "TreeView1");
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    emit tree->itemClicked(found.first(), 0);
  }
  QStringList stored(const QString& column) {
    const auto rows =
        qor::data::openRecordset(db(), "select " + column + " from 学生档案 order by 编号");
    QStringList values;
    for (rows->first(); !rows->eof(); rows->next()) values << rows->value(0).toString();
    return values;
  }
};

TEST_P(ClassRoster, PromotionTicksEveryStudentAndMovesThemToTheChosenClass) {
  auto window = openRoster("学生升级");
  EXPECT_FALSE(window->menuBar()->isVisibleTo(window.get()));
  EXPECT_FALSE(window->grid()->isVisibleTo(window.get()));
  EXPECT_FALSE(child<QWidget>(*window, "btnGraduate")->isVisibleTo(window.get()));
  EXPECT_TRUE(child<QWidget>(*window, "btnPromote")->isVisibleTo(window.get()));
  EXPECT_EQ(list(*window).headerItem()->text(1), "姓名");
  EXPECT_EQ(list(*window).columnCount(), 3);  // 当前状态 is not listed
  EXPECT_EQ(counter, "学生数:3");

  chooseClass(*window, "一班");
  ASSERT_EQ(list(*window).topLevelItemCount(), 2);
  EXPECT_EQ(list(*window).topLevelItem(1)->checkState(0), Qt::Checked);
  QStringList offered;
  QTimer::singleShot(0, [&offered] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* classes = child<QComboBox>(*dialog, "cmbClass");
    for (int i = 0; i < classes->count(); ++i) offered << classes->itemText(i);
    classes->setCurrentText("三班");
    child<QPushButton>(*dialog, "btnOK")->click();
  });
  prompter().expectMessage("系统提示", "共完成2名学生班级调整！", ui::Icon::Information);
  child<QPushButton>(*window, "btnPromote")->click();
  EXPECT_EQ(offered, (QStringList{"二班", "三班"}));  // the class shown is not offered
  EXPECT_EQ(stored("班级"), (QStringList{"三班", "三班", "二班"}));
  EXPECT_EQ(list(*window).topLevelItemCount(), 0);
}

TEST_P(ClassRoster, GraduationTicksNobodyAndMarksTheTickedStudentsOnly) {
  auto window = openRoster("学生毕业");
  chooseClass(*window, "一班");
  ASSERT_EQ(list(*window).topLevelItemCount(), 2);
  EXPECT_EQ(list(*window).topLevelItem(0)->checkState(0), Qt::Unchecked);
  list(*window).topLevelItem(1)->setCheckState(0, Qt::Checked);
  prompter()
      .expectMessage("系统提示", "请确认要对选中的学生做毕业处理吗？", ui::Icon::Question,
                     ui::Button::Yes)
      .expectMessage("系统提示", "共处理毕业学生1名！", ui::Icon::Information);
  child<QPushButton>(*window, "btnGraduate")->click();
  EXPECT_EQ(stored("当前状态"), (QStringList{"在读", "毕业", "在读"}));
  EXPECT_EQ(list(*window).topLevelItemCount(), 1);

  child<QCheckBox>(*window, "chkAll")->click();  // unticked: every row follows
  EXPECT_EQ(list(*window).topLevelItem(0)->checkState(0), Qt::Unchecked);
  emit child<QTreeWidget>(*window, "TreeView1")
      ->itemClicked(child<QTreeWidget>(*window, "TreeView1")->topLevelItem(0), 0);
  EXPECT_EQ(list(*window).topLevelItemCount(), 0);
  EXPECT_FALSE(child<QWidget>(*window, "btnGraduate")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, ClassRoster, test::kLibraryKinds, test::libraryKindName);

}  // namespace
