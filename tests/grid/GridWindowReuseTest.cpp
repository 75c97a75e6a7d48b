#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>

#include "GridFixture.h"
#include "platform/data/Connection.h"
#include "support/Child.h"

using namespace qor;
using test::GridTest;

namespace {

// The navigation tree shows each grid application in the window the one before it used.
class GridWindowReuse : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable(
        "人员", {{"编号", "varchar(10) PRIMARY KEY"}, {"姓名", "varchar(20)"}, {"生日", "date"}},
        {{"1", "元旦", QDate(1990, 1, 2)}});
    dict->createTable("学生档案",
                      {{"编号", "varchar(10) PRIMARY KEY"},
                       {"姓名", "varchar(20)"},
                       {"班级", "varchar(20)"},
                       {"当前状态", "varchar(10)"}},
                      {{"1", "张三", "一班", "在读"}});
    dict->createTable("班级管理", {{"班级名称", "varchar(20)"}}, {{"一班"}});
    dict->addField("设备管理", "名称", {{"isNull", true}});
  }
};

TEST_P(GridWindowReuse, ApplicationAfterABirthdayListOrAClassRosterIsAnOrdinaryGrid) {
  const struct {
    const char* name;
    QString filter, title, table;
  } before[] = {{"birthday list", "本周生日,生日", "生日提醒", "人员"},
                {"class roster", "", "学生毕业", "学生档案"}};
  for (const auto& b : before) {
    SCOPED_TRACE(b.name);
    auto window = open(b.filter, b.title, b.table);
    window->showApplication("设备", "设备管理", QString());
    EXPECT_EQ(window->windowTitle(), "设备管理");
    EXPECT_TRUE(window->findChild<QToolBar*>("ToolBar2")->isVisibleTo(window.get()));
    EXPECT_TRUE(window->menuBar()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->grid()->isVisibleTo(window.get()));
    EXPECT_EQ(window->findChild<QWidget*>("PanelBirthday"), nullptr);
    EXPECT_EQ(window->findChild<QTreeWidget*>("ListView1"), nullptr);
    EXPECT_FALSE(test::child<QWidget>(*window, "PanelTree")->isVisibleTo(window.get()));
    EXPECT_EQ(column(*window, "编号"), (QStringList{"0001", "0002", "0003"}));
    EXPECT_EQ(counter, "记录数:3");

    // The dictionary's save checks are on again.
    data::Recordset& records = *window->records();
    records.append();
    records.setValue("编号", "0004");
    prompter().expectMessage("系统提示", "【名称】字段不能为空,请检查!", ui::Icon::Error);
    records.post();
    EXPECT_EQ(records.state(), data::RecordState::Insert);
    records.cancel();
  }
}

TEST_P(GridWindowReuse, TableThatCannotBeOpenedLeavesNoRowsOfTheOneBefore) {
  auto window = open();
  prompter().expectMessage("系统提示", "打开数据表没有这张表错误!", ui::Icon::Warning);
  window->showApplication("没有这张表", "另一个应用", QString());
  EXPECT_EQ(window->windowTitle(), "另一个应用");
  EXPECT_EQ(window->records(), nullptr);
  const QAbstractItemModel* shown = window->grid()->model();
  EXPECT_TRUE(!shown || shown->rowCount() == 0);
  window->findChild<QAction*>("add")->trigger();  // nothing to add to
  EXPECT_EQ(db().scalar("select count(*) from 设备").toInt(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, GridWindowReuse, test::kSqliteLibrary, test::libraryKindName);

}  // namespace
