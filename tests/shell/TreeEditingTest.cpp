/*
 * Tests the tree-editing commands on every library engine. Each test writes usys_system rows
 * directly, builds a navigation panel on its tree page and calls the commands. It then checks both
 * the registry tables and the tree. A row names its parent by that parent's child code, and "0"
 * puts it at top level. Dialogs are answered by whenModal hooks and prompts by prompter
 * expectations, both set before the command runs. Helpers flatten the menu, bar and title list
 * into strings so an edited panel can be compared with one rebuilt from the registry.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

#include "ShellFixture.h"
#include "core/library/BarStyleSetting.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/ui/OutlookBar.h"
#include "shell/navigation/ApplicationTree.h"
#include "shell/navigation/NavigationNode.h"
#include "shell/navigation/NavigationPanel.h"
#include "shell/navigation/TreeEditing.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"
#include "support/ScriptedPrompter.h"

using namespace qor;
using shell::ApplicationTree;
using ui::Button;
using ui::Icon;

namespace {

// The editing commands on each engine's library.
class TreeEditing : public ::testing::TestWithParam<test::LibraryFixture::Kind> {
 protected:
  // The fixture needs the engine kind at construction, so it is taken from the test parameter here
  // rather than in SetUp.
  TreeEditing() : f(GetParam()) {}
  void SetUp() override {
    // Engines that cannot be reached are skipped, not failed.
    if (!f.library.available()) GTEST_SKIP() << f.library.skipReason().toStdString();
    // Clears the registry so each test sees only the rows it adds.
    f.connection.exec("delete from usys_system");
    f.context.state.libraryOpen = true;
    f.context.user.userName = "admin";
    f.context.user.level = 0;
  }

  // The navigation of the registry as it now is, with its tree's editing commands.
  void build() {
    // Must run after the rows are seeded, since the panel reads the registry when it is built.
    panel = std::make_unique<shell::NavigationPanel>(f.context);
    panel->build();
    panel->showPage(shell::NavigationPanel::Page::Tree);
    editing = panel->tree()->findChild<shell::TreeEditing*>();
    ASSERT_NE(editing, nullptr);
  }
  // Empty flag and table are stored as NULL; order defaults to DispId 0, and QVariant() stores
  // NULL. Returns the highest id, taken as the row just inserted.
  int addRow(const QString& title, const QString& parent, const QString& code, const QString& flag,
             const QString& table = {}, const QVariant& order = 0) {
    f.connection.exec(
        "insert into usys_system (AppTitle, Parent, child, Flag, FirstTable, DispId) "
        "values (:t, :p, :c, :f, :tb, :o)",
        {{"t", title},
         {"p", parent},
         {"c", code},
         {"f", flag.isEmpty() ? QVariant() : flag},
         {"tb", table.isEmpty() ? QVariant() : table},
         {"o", order}});
    return f.connection.scalar("select max(id) from usys_system").toInt();
  }
  QTreeWidgetItem* select(const QString& caption) {
    QTreeWidget& tree = *panel->tree();
    const auto found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << caption.toStdString();
    if (found.isEmpty()) return nullptr;
    tree.setCurrentItem(found.first());
    return found.first();
  }
  // The first column of every row, as text, in the query's order.
  QStringList column(const QString& sql) {
    QStringList values;
    const auto rows = qor::data::openRecordset(f.connection, sql);
    for (int row = 0; row < rows->recordCount(); ++row) values << rows->valueAt(row, 0).toString();
    return values;
  }
  static QStringList captionsUnder(const QTreeWidgetItem* parent) {
    QStringList captions;
    for (int i = 0; i < parent->childCount(); ++i) captions << parent->child(i)->text(0);
    return captions;
  }
  QStringList topLevelCaptions() const { return captionsUnder(panel->tree()->invisibleRootItem()); }

  // What the application menu, the bar and the title list offer, one line an entry.
  QStringList viewsBesideTree(shell::NavigationPanel& views) const {
    QStringList entries = menuEntries(views.applicationMenu()->actions(), "菜单:");
    const ui::OutlookBar& bar = *views.bar();
    for (int group = 0; group < bar.groupCount(); ++group) {
      entries << "分组:" + bar.groupCaption(group);
      for (int button = 0; button < bar.buttonCount(group); ++button)
        entries << "按钮:" + bar.buttonCaption(group, button);
    }
    for (const QString& title : f.context.applicationTitles) entries << "应用:" + title;
    return entries;
  }
  // Recurses into submenus, joining captions with "/", so the nesting is compared too.
  static QStringList menuEntries(const QList<QAction*>& items, const QString& path) {
    QStringList entries;
    for (const QAction* item : items) {
      entries << path + item->text();
      if (item->menu()) entries << menuEntries(item->menu()->actions(), path + item->text() + "/");
    }
    return entries;
  }
  // The edited panel offers what a panel built afresh from the registry offers.
  void expectViewsFollowTheRegistry(const char* edit) {
    const QStringList shown = viewsBesideTree(*panel);
    shell::NavigationPanel fresh(f.context);
    fresh.build();
    EXPECT_EQ(shown, viewsBesideTree(fresh)) << "after " << edit;
  }

  test::ShellFixture f;
  std::unique_ptr<shell::NavigationPanel> panel;
  shell::TreeEditing* editing = nullptr;
};

// The first nine directories get codes "1" to "9"; the tenth jumps to "A00001".
TEST_P(TreeEditing, TenDirectoriesTakeTheCodesOneToNineThenA00001) {
  build();
  for (int i = 0; i < 10; ++i) editing->newDirectory(true);
  EXPECT_EQ(column("select child from usys_system order by id"),
            (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "A00001"}));
  EXPECT_EQ(panel->tree()->topLevelItemCount(), 10);
}

// Renaming to an existing title must be refused. A new title must also be written into
// usys_dict.TableName, usys_dotab.AppName and usys_xlstab.AppName.
TEST_P(TreeEditing, RenameRefusesATakenTitleAndCarriesTheReferencesAlong) {
  addRow("资产", "0", "1", "");
  const int equipment = addRow("设备管理", "1", "2", "1", "设备");
  addRow("人员", "1", "3", "1", "人员表");
  f.connection.exec("insert into usys_dict (TableName, EField) values ('设备管理', '名称')");
  f.connection.exec("insert into usys_dotab (TableName, AppName) values ('设备', '设备管理')");
  f.connection.exec("insert into usys_xlstab (TableName, AppName) values ('设备', '设备管理')");
  build();

  QTreeWidgetItem* item = select("设备管理");
  editing->rename();
  f.prompter.expectMessage("系统提示", "应用已经存在,修改错误!", Icon::Error);
  item->setText(0, "人员");
  // After the refusal the item shows its old caption again.
  EXPECT_EQ(item->text(0), "设备管理");

  editing->rename();
  item->setText(0, "资产管理");
  EXPECT_EQ(
      f.connection.scalar("select AppTitle from usys_system where id=:id", {{"id", equipment}})
          .toString(),
      "资产管理");
  EXPECT_EQ(column("select TableName from usys_dict"), QStringList{"资产管理"});
  EXPECT_EQ(column("select AppName from usys_dotab"), QStringList{"资产管理"});
  EXPECT_EQ(column("select AppName from usys_xlstab"), QStringList{"资产管理"});
}

// A directory with children is refused outright. A leaf asks first: No leaves both rows, Yes
// removes the leaf. The now empty directory can then be deleted.
TEST_P(TreeEditing, DeleteRefusesAFilledDirectoryAndAsksFirst) {
  addRow("资产", "0", "1", "");
  addRow("设备管理", "1", "2", "1", "设备");
  build();
  select("资产");
  f.prompter.expectMessage("系统提示", "该结点包含子结点，请先删除其子结点后，再对其进行删除！",
                           Icon::Error);
  editing->deleteNode();

  select("设备管理");
  f.prompter.expectMessage("系统提示", "是否确定要删除数据表格:[设备管理]?", Icon::Question,
                           Button::No);
  editing->deleteNode();
  EXPECT_EQ(column("select AppTitle from usys_system order by id"),
            (QStringList{"资产", "设备管理"}));

  f.prompter.expectMessage("系统提示", "是否确定要删除数据表格:[设备管理]?", Icon::Question,
                           Button::Yes);
  editing->deleteNode();
  EXPECT_EQ(column("select AppTitle from usys_system"), QStringList{"资产"});
  EXPECT_EQ(panel->tree()->topLevelItem(0)->childCount(), 0);

  select("资产");
  f.prompter.expectMessage("系统提示", "是否确定要删除:[资产]?", Icon::Question, Button::Yes);
  editing->deleteNode();
  EXPECT_EQ(f.connection.scalar("select count(*) from usys_system").toInt(), 0);
}

TEST_P(TreeEditing, DirectoriesMoveIntoOtherDirectoriesButNeverIntoTheirOwnBranch) {
  addRow("资产", "0", "1", "");
  addRow("电脑", "1", "2", "");
  const int people = addRow("人事", "0", "3", "");
  build();
  QTreeWidgetItem* assets = select("资产");
  // 电脑 lies inside 资产, so the drop is dropped silently and Parent stays "0".
  editing->dropNode(assets, select("电脑"));  // ignored without a question
  EXPECT_EQ(column("select Parent from usys_system where AppTitle='资产'"), QStringList{"0"});

  f.prompter.expectMessage("确认信息", "是否确认要移动该节点?", Icon::Question, Button::Yes);
  editing->dropNode(assets, select("人事"));
  // "3" is 人事's child code, the value a row's Parent refers to.
  EXPECT_EQ(column("select Parent from usys_system where AppTitle='资产'"), QStringList{"3"});
  EXPECT_EQ(assets->parent(), select("人事"));
  Q_UNUSED(people);
}

// 丙 starts in row 2; one btnUp moves it to row 1. OK then rewrites DispId, giving the order 甲, 丙,
// 乙.
TEST_P(TreeEditing, OrderDialogWritesTheNewPositions) {
  addRow("甲", "0", "1", "");
  addRow("乙", "0", "2", "");
  addRow("丙", "0", "3", "");
  build();
  select("丙");
  test::whenModal<QDialog>([](QDialog* dialog) {
    auto* list = test::child<QListWidget>(*dialog, "ListBox1");
    EXPECT_EQ(list->count(), 3);
    list->setCurrentRow(2);
    test::child<QPushButton>(*dialog, "btnUp")->click();
    EXPECT_FALSE(test::child<QPushButton>(*dialog, "btnUp")->isEnabled() &&
                 list->currentRow() == 0);
    test::child<QPushButton>(*dialog, "btnOK")->click();
  });
  editing->orderNodes();
  EXPECT_EQ(column("select AppTitle from usys_system order by DispId"),
            (QStringList{"甲", "丙", "乙"}));
}

// A grid application made inside 资产 gets Flag "1", the chosen table and Parent "1" (资产's code). It
// also gets the next code "2" and the current user, and the panel announces it once through
// entryChosen.
TEST_P(TreeEditing, ANewGridApplicationGoesIntoTheSelectedDirectoryAndOpens) {
  f.connection.exec("create table 设备 (编号 varchar(10), 名称 varchar(20))");
  addRow("资产", "0", "1", "");
  build();
  QList<shell::NavigationEntry> opened;
  QObject::connect(panel.get(), &shell::NavigationPanel::entryChosen,
                   [&opened](const shell::NavigationEntry& entry) { opened.append(entry); });
  select("资产");
  test::whenModal<QDialog>([](QDialog* wizard) {
    test::child<QLineEdit>(*wizard, "edtName")->setText("设备表格");
    auto* tables = test::child<QComboBox>(*wizard, "cboTable");
    tables->setCurrentIndex(tables->findText("设备"));
    test::child<QPushButton>(*wizard, "btnOK")->click();
  });
  editing->newGridApplication();
  const auto row =
      qor::data::openRecordset(f.connection,
                               "select Flag, FirstTable, Parent, child, UserName from usys_system "
                               "where AppTitle='设备表格'");
  ASSERT_EQ(row->recordCount(), 1);
  EXPECT_EQ(row->value("Flag").toString(), "1");
  EXPECT_EQ(row->value("FirstTable").toString(), "设备");
  EXPECT_EQ(row->value("Parent").toString(), "1");
  EXPECT_EQ(row->value("child").toString(), "2");
  EXPECT_EQ(row->value("UserName").toString(), "admin");
  EXPECT_EQ(select("设备表格")->parent(), select("资产"));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.first().caption, "设备表格");
  EXPECT_EQ(opened.first().image, shell::NodeImage::Grid);
}

// The program path does not exist, so no registry row may be written.
TEST_P(TreeEditing, AnExternalApplicationOfAMissingFileIsNotCreated) {
  build();
  test::whenModal<QDialog>([](QDialog* dialog) {
    test::child<QLineEdit>(*dialog, "edtTitle")->setText("工具");
    test::child<QLineEdit>(*dialog, "edtProgram")->setText("/nonexistent/tool.exe");
    test::child<QPushButton>(*dialog, "btnOK")->click();
  });
  editing->newExternalApplication();
  EXPECT_EQ(f.connection.scalar("select count(*) from usys_system").toInt(), 0);
}

// DispId 1, 0, NULL, 0, NULL for rows made as 末, 甲, 乙, 丙, 丁 gives 甲 乙 丙 丁 末. The NULLs sort with
// the zeros, and ties keep creation order. The order dialog must list siblings the same way.
TEST_P(TreeEditing, SiblingsFollowTheirDisplayOrderThenTheOrderTheyWereMadeIn) {
  addRow("末", "0", "1", "", {}, 1);
  addRow("甲", "0", "2", "", {}, 0);
  addRow("乙", "0", "3", "1", "设备", QVariant());
  addRow("丙", "0", "4", "", {}, 0);
  addRow("丁", "0", "5", "1", "人员", QVariant());
  build();
  const QStringList expected{"甲", "乙", "丙", "丁", "末"};
  EXPECT_EQ(topLevelCaptions(), expected);

  select("甲");
  test::whenModal<QDialog>([&expected](QDialog* dialog) {
    auto* list = test::child<QListWidget>(*dialog, "ListBox1");
    QStringList listed;
    for (int row = 0; row < list->count(); ++row) listed << list->item(row)->text();
    EXPECT_EQ(listed, expected);
    // Rejected, so the dialog writes no new order.
    dialog->reject();
  });
  editing->orderNodes();
}

TEST_P(TreeEditing, NewNodesGoAfterTheirSiblings) {
  addRow("丙", "0", "1", "", {}, 2);
  addRow("乙", "0", "2", "", {}, 1);
  addRow("甲", "0", "3", "", {}, 0);
  // An empty file is enough for the program to exist.
  const QString program = f.library.folder() + "/tool.sh";
  QFile file(program);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  build();

  editing->newDirectory(true);
  // DispId 2, 1, 0 shows 甲 乙 丙, and the new directory goes after them.
  EXPECT_EQ(topLevelCaptions(), (QStringList{"甲", "乙", "丙", "新目录"}));
  // With no current item, the external application is made at top level.
  panel->tree()->setCurrentItem(nullptr);
  test::whenModal<QDialog>([&program](QDialog* dialog) {
    test::child<QLineEdit>(*dialog, "edtTitle")->setText("工具");
    test::child<QLineEdit>(*dialog, "edtProgram")->setText(program);
    test::child<QPushButton>(*dialog, "btnOK")->click();
  });
  editing->newExternalApplication();  // the navigation is built again from the registry
  EXPECT_EQ(topLevelCaptions(), (QStringList{"甲", "乙", "丙", "新目录", "工具"}));
}

// After each edit the panel's menu, bar and title list must equal those of a panel rebuilt from
// the registry. Directories never appear among the application titles.
TEST_P(TreeEditing, TheMenuTheBarAndTheTitlesFollowEveryEdit) {
  addRow("资产", "0", "1", "");
  addRow("设备管理", "1", "2", "1", "设备");
  addRow("人事", "0", "3", "");
  build();

  select("资产");
  editing->newDirectory(false);
  expectViewsFollowTheRegistry("new");

  QTreeWidgetItem* application = select("设备管理");
  editing->rename();
  application->setText(0, "设备台账");
  expectViewsFollowTheRegistry("rename");

  f.prompter.expectMessage("确认信息", "是否确认要移动该节点?", Icon::Question, Button::Yes);
  editing->dropNode(select("设备台账"), select("人事"));
  expectViewsFollowTheRegistry("move");

  select("新目录");
  f.prompter.expectMessage("系统提示", "是否确定要删除:[新目录]?", Icon::Question, Button::Yes);
  editing->deleteNode();
  expectViewsFollowTheRegistry("delete");
  EXPECT_EQ(f.context.applicationTitles, QStringList{"设备台账"});

  // The stored style is Outlook; the one chosen now is shown and kept.
  test::child<QAction>(*panel->barMenu(), "act2000Style")->trigger();
  EXPECT_EQ(panel->bar()->style(), ui::OutlookBar::Style::Office2000);
  EXPECT_EQ(panel->checkedBarStyle(), core::BarStyle::Office2000);
}

// A form row (Flag "0") shows four children: itself and its 代码表, 列表 and 统计 views. Renaming any of
// them renames the form and all its references.
TEST_P(TreeEditing, RenamingAFormViewRenamesItsFormWithTheReferences) {
  addRow("资产", "0", "1", "");
  test::DictionaryFixture dict(f.library);
  dict.addApplication("设备管理", "设备", {{"Flag", "0"}, {"parent", "1"}, {"child", "2"}});
  dict.addField("设备管理", "类别",
                {{"FromTable", "类别表"}, {"Range", "台式,便携"}, {"CountFlag", true}});
  dict.addField("设备管理", "名称");
  dict.insertRow("usys_dotab", {{"TableName", "设备"}, {"AppName", "设备管理"}});
  dict.insertRow("usys_xlstab", {{"TableName", "设备"}, {"AppName", "设备管理"}});
  build();
  QTreeWidgetItem* form = panel->tree()->topLevelItem(0)->child(0);
  ASSERT_EQ(captionsUnder(form),
            (QStringList{"设备管理", "设备管理代码表", "设备管理列表", "设备管理统计"}));

  struct Case {
    const char* view;   // the word of the view renamed
    const char* typed;  // its new caption
    const char* title;  // the form's title then
  };
  // Each case starts from the title the previous one left. 设备台账代码表 on the 代码表 view keeps its
  // suffix off the title, giving 设备台账. 资产清单 on the 统计 view lacks the suffix, so the whole text
  // becomes the title.
  const Case cases[] = {{"代码表", "设备台账代码表", "设备台账"},
                        {"列表", "资产台账列表", "资产台账"},
                        {"统计", "资产清单", "资产清单"},
                        {"", "设备清单", "设备清单"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QTreeWidgetItem* view = nullptr;
    // Views are found by the current form caption plus the view word; the empty word finds the
    // plain form view.
    for (int i = 0; i < form->childCount() && !view; ++i)
      if (form->child(i)->text(0) == form->text(0) + c.view) view = form->child(i);
    ASSERT_NE(view, nullptr);
    panel->tree()->setCurrentItem(view);
    editing->rename();
    view->setText(0, c.typed);

    const QString title = c.title;
    EXPECT_EQ(column("select AppTitle from usys_system where Flag='0'"), QStringList{title});
    EXPECT_EQ(column("select distinct TableName from usys_dict"), QStringList{title});
    EXPECT_EQ(column("select AppName from usys_dotab"), QStringList{title});
    EXPECT_EQ(column("select AppName from usys_xlstab"), QStringList{title});
    EXPECT_EQ(form->text(0), title);
    EXPECT_EQ(captionsUnder(form),
              (QStringList{title, title + "代码表", title + "列表", title + "统计"}));
    EXPECT_EQ(f.context.applicationTitles, QStringList{title});
  }
}

// Runs every TreeEditing test once per engine in kLibraryKinds, each named by libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, TreeEditing, test::kLibraryKinds, test::libraryKindName);

}  // namespace
