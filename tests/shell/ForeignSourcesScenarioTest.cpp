// A user's foreign data through the main window: an Access database looked at, imported
// into the demo library and made an application of; foreign table files appended to a grid;
// an Access library and a plain Access database converted into library files of our own.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "DemoLibrary.h"
#include "ShellFixture.h"
#include "definition/windows/TfrmImportTable.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Recordset.h"
#include "platform/settings/LibraryPassword.h"
#include "shell/navigation/ApplicationTree.h"
#include "shell/navigation/NavigationPanel.h"
#include "shell/windows/TfrmMain.h"
#include "support/BuildPaths.h"
#include "support/Child.h"
#include "support/ModalDialog.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace qor;
using test::child;

namespace {

const QString kAccessFolder = QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/access");
const QString kOwnFixtures = QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign");
enum OpenFilter { kLibraryFilter = 1, kAccessFilter = 2 };

// The main window on a fresh library; the scenarios open their sources with "打开".
class ForeignSourcesScenario : public ::testing::Test {
 protected:
  // "打开" asks to close the library it finds connected; a logged-in library disables
  // "打开" and is closed with "关闭" first.
  void closeLibrary() {
    f.prompter.expectMessage("系统提示", "是否关闭当前资源库?", ui::Icon::Question,
                             ui::Button::Yes);
    if (!window.action("actOpen")->isEnabled()) trigger(window.action("actClose"));
  }
  void open(const QString& path, int filter) {
    closeLibrary();
    f.prompter.expectOpenFile("打开", ui::FileChoice{path, filter});
  }
  // The first question about an Access file that "打开" connected.
  void offered(const QString& text, ui::Button answer) {
    f.prompter.expectMessage("系统提示", text, ui::Icon::Question, answer)
        .offering(ui::Button::Yes | ui::Button::No);
  }
  void trigger(QAction* action) {
    action->trigger();
    EXPECT_TRUE(f.prompter.done());
  }
  QString copied(const QString& source) {
    const QString copy = files.file(QFileInfo(source).fileName());
    EXPECT_TRUE(QFile::copy(source, copy));
    return copy;
  }
  QStringList listedTables() const {
    QStringList names;
    for (QTreeWidgetItemIterator it(window.navigation()->tableList()); *it; ++it)
      names << (*it)->text(0);
    return names;
  }
  static grid::TfrmDBGrid* gridTitled(const QString& title) {
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* grid = qobject_cast<grid::TfrmDBGrid*>(widget);
          grid && grid->isVisible() && grid->windowTitle() == title)
        return grid;
    ADD_FAILURE() << "no grid window " << title.toStdString();
    return nullptr;
  }
  static int rowsOf(grid::TfrmDBGrid* grid) { return grid ? grid->records()->recordCount() : -1; }
  QTreeWidgetItem* treeItem(const QString& caption) const {
    const auto found =
        window.navigation()->tree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << caption.toStdString();
    return found.isEmpty() ? nullptr : found.first();
  }
  // The wizard of the tree's pop-up "新建应用 → 表格应用", in the directory of `beside`.
  void newGridApplication(const QString& beside, const QString& table, const QString& title) {
    window.navigation()->tree()->setCurrentItem(treeItem(beside)->parent());
    test::whenModalShown([=](QWidget& wizard) {
      child<QComboBox>(wizard, "cboTable")->setCurrentText(table);
      child<QLineEdit>(wizard, "edtName")->setText(title);
      child<QPushButton>(wizard, "btnOK")->click();
    });
    trigger(child<QAction>(*window.navigation()->tree(), "mnuNewGrid"));
  }
  // The file appended to the grid through "数据追加", whose fields are not the grid's (in
  // another order); the report names the file's columns the grid lacks, if any.
  void append(grid::TfrmDBGrid& grid, const QString& file, int rows, const QString& leftOut) {
    f.prompter.expectOpenFile("选择库文件", ui::FileChoice{file, 1})
        .expectMessage("系统提示", "导入的表和当前表数据结构不同，要继续使用导入功能吗？",
                       ui::Icon::Question, ui::Button::Yes)
        .expectMessage(
            "系统提示",
            QString("共导入%1条数据").arg(rows) +
                (leftOut.isEmpty() ? QString()
                                   : "\n以下列在当前表中找不到同名字段，没有导入：" + leftOut),
            ui::Icon::Information);
    trigger(child<QAction>(grid, "dataAppend"));
  }

  test::ShellFixture f;
  test::TempDir files;
  shell::TfrmMain window{f.context};
};

TEST_F(ForeignSourcesScenario, AccessDatabaseIsBrowsedImportedAndAppended) {
  const QString demo = files.file(demo::kLibraryFileName);
  demo::createDemoLibrary(demo, settings::libraryPassword(f.ini), 20);
  f.ini.writeBool("qor2000", "Event", false);
  f.context.arguments = {demo};
  test::loginWhenAsked("admin", "");
  window.FormActivate();
  ASSERT_TRUE(f.context.state.libraryOpen);

  const QString nwind = kAccessFolder + "/nwind.mdb";
  open(nwind, kAccessFilter);
  offered(
      "“nwind.mdb”是 Access "
      "数据库，只能读取。\n要把它转换为本系统的资源库文件吗？转换后即可修改其中的数据。",
      ui::Button::No);
  trigger(window.action("actOpen"));
  ASSERT_TRUE(f.context.state.bareLibrary);
  // Each table clicked in the list is shown in the one grid window, a child of the main window.
  for (const auto& [table, rows] : {std::pair{"Customers", 91}, std::pair{"Employees", 9}}) {
    SCOPED_TRACE(table);
    QTreeWidget& tables = *window.navigation()->tableList();
    const auto found = tables.findItems(table, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    emit tables.itemClicked(found.first(), 0);
    ASSERT_EQ(window.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(rowsOf(qobject_cast<grid::TfrmDBGrid*>(
                  window.mdiArea()->subWindowList().first()->widget())),
              rows);
  }

  open(demo, kLibraryFilter);
  test::loginWhenAsked("admin", "");
  trigger(window.action("actOpen"));
  ASSERT_FALSE(f.context.state.bareLibrary);
  test::whenModal<definition::TfrmImportTable>([&](definition::TfrmImportTable* dialog) {
    const auto choose = [dialog](const char* list, const QString& text) {
      auto* widget = child<QListWidget>(*dialog, list);
      const auto found = widget->findItems(text, Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1) << text.toStdString();
      emit widget->itemClicked(found.first());
    };
    const auto openFile = [dialog](const QString& path) {
      auto* box = child<QLineEdit>(*dialog, "sourceFile");
      box->setText(path);
      emit box->returnPressed();
    };
    openFile(kAccessFolder + "/nwind.mdb");
    choose("tableList", "Customers");
    child<QPushButton>(*dialog, "btnStart")->click();
    openFile(kOwnFixtures + "/设备.dbf");
    child<QPushButton>(*dialog, "btnStart")->click();
    child<QPushButton>(*dialog, "btnClose")->click();
  });
  f.prompter
      .expectMessage("系统提示", "数据表\"Customers\"导入成功,导入记录91!", ui::Icon::Information)
      .expectMessage("系统提示", "数据表\"设备\"导入成功,导入记录3!", ui::Icon::Information);
  trigger(window.action("actImportTable"));
  EXPECT_TRUE(listedTables().contains("Customers"));
  EXPECT_EQ(f.count("select count(*) from Customers"), 91);

  newGridApplication("设备管理", "Customers", "客户");
  EXPECT_EQ(treeItem("客户")->parent(), treeItem("设备管理")->parent());
  EXPECT_EQ(rowsOf(gridTitled("客户")), 91);

  // The register's key 设备编号 is in neither file: the files go into a grid of their own
  // table, imported above from the dBase file with the key column ID added, so that even
  // the dBase file's fields are not the grid's.
  newGridApplication("设备管理", "设备", "设备登记");
  grid::TfrmDBGrid* register_ = gridTitled("设备登记");
  ASSERT_NE(register_, nullptr);
  EXPECT_EQ(rowsOf(register_), 3);
  append(*register_, kOwnFixtures + "/设备.dbf", 3, {});
  EXPECT_EQ(rowsOf(register_), 6);
  append(*register_, kOwnFixtures + "/设备.xlsx", 3, "登记时间、开始时间、备注、F10");
  EXPECT_EQ(rowsOf(register_), 9);
  EXPECT_EQ(f.count("select count(*) from 设备"), 9);
}

// The converted file is proposed beside the source, under the source's name.
TEST_F(ForeignSourcesScenario, AccessLibraryIsConvertedAndLoggedInto) {
  const QString source = copied(kOwnFixtures + "/access/办公设备.mdb");
  const QString converted = files.file("办公设备.qor");
  const QString question =
      "“办公设备.mdb”是 Access 格式的资源库，只能读取。\n"
      "要把它转换为本系统的资源库文件吗？转换后即可登录使用。";
  open(source, kAccessFilter);
  offered(question, ui::Button::Yes);
  f.prompter.expectInput("系统提示", "转换后的资源库文件:", QDir::toNativeSeparators(converted))
      .expectMessage("系统提示", {}, ui::Icon::Information);
  test::loginWhenAsked("admin", "");
  trigger(window.action("actOpen"));
  EXPECT_EQ(f.prompter.asked()[3].initial, QDir::toNativeSeparators(converted));
  const QString report = f.prompter.asked()[4].text;
  EXPECT_TRUE(report.startsWith("转换完成，已生成“" + QDir::toNativeSeparators(converted) + "”。"))
      << report.toStdString();
  EXPECT_TRUE(report.contains("\n设备管理: 360 行")) << report.toStdString();
  ASSERT_TRUE(f.context.state.libraryOpen);
  EXPECT_FALSE(f.context.state.bareLibrary);
  EXPECT_EQ(f.connection.engine(), data::Engine::SQLite);

  QTreeWidgetItem* application = treeItem("设备管理");
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->parent()->text(0), "设备资产");
  QTreeWidget& tree = *window.navigation()->tree();
  window.navigation()->showPage(shell::NavigationPanel::Page::Tree);
  QApplication::setActiveWindow(&window);
  tree.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tree.hasFocus(); }));
  tree.setCurrentItem(application);
  QTest::keyClick(&tree, Qt::Key_Return);
  EXPECT_EQ(rowsOf(gridTitled("设备管理")), 360);

  // Again: the next free name is proposed and an existing one is refused and asked again.
  open(source, kAccessFilter);
  offered(question, ui::Button::Yes);
  f.prompter.expectInput("系统提示", "转换后的资源库文件:", "办公设备")
      .expectMessage("系统提示",
                     "文件“" + QDir::toNativeSeparators(converted) + "”已经存在，请换一个文件名。",
                     ui::Icon::Warning)
      .expectInput("系统提示", "转换后的资源库文件:", std::nullopt);
  const qsizetype before = f.prompter.asked().size();
  trigger(window.action("actOpen"));
  EXPECT_EQ(f.prompter.asked()[before + 2].initial,
            QDir::toNativeSeparators(files.file("办公设备1.qor")));
  EXPECT_EQ(f.prompter.asked()[before + 4].initial,
            QDir::toNativeSeparators(files.file("办公设备1.qor")));
  EXPECT_FALSE(QFileInfo::exists(files.file("办公设备1.qor")));
}

// A plain database becomes a bare library that takes tables.
// A library file of the Access days (a Jet file named ".qor") opened as a library is
// offered for conversion too; the converted library is logged into.
TEST_F(ForeignSourcesScenario, AnAccessFormatLibraryFileIsConvertedBeforeTheLogin) {
  const QString source = files.file("旧库.qor");
  ASSERT_TRUE(QFile::copy(kOwnFixtures + "/access/办公设备.mdb", source));
  const QString converted = files.file("旧库1.qor");
  open(source, kLibraryFilter);
  offered(
      "“旧库.qor”是 Access "
      "格式的资源库，只能读取。\n要把它转换为本系统的资源库文件吗？转换后即可登录使用。",
      ui::Button::Yes);
  f.prompter.expectInput("系统提示", "转换后的资源库文件:", QDir::toNativeSeparators(converted))
      .expectMessage("系统提示", {}, ui::Icon::Information);
  test::loginWhenAsked("admin", "");
  trigger(window.action("actOpen"));
  ASSERT_TRUE(f.context.state.libraryOpen);
  EXPECT_EQ(f.connection.engine(), data::Engine::SQLite);
  EXPECT_EQ(data::ConnectionString::parse(f.connection.connectionString()).path(), converted);
  EXPECT_NE(treeItem("设备管理"), nullptr);
}

TEST_F(ForeignSourcesScenario, AccessDatabaseIsConvertedIntoAWritableBareLibrary) {
  const QString source = copied(kAccessFolder + "/nwind.mdb");
  open(source, kAccessFilter);
  offered({}, ui::Button::Yes);
  f.prompter
      .expectInput("系统提示",
                   "转换后的资源库文件:", QDir::toNativeSeparators(files.file("nwind.qor")))
      .expectMessage("系统提示", {}, ui::Icon::Information);
  trigger(window.action("actOpen"));
  ASSERT_TRUE(f.context.state.bareLibrary);
  EXPECT_EQ(f.connection.engine(), data::Engine::SQLite);
  EXPECT_FALSE(f.connection.isReadOnly());
  EXPECT_EQ(f.count("select count(*) from Customers"), 91);
  EXPECT_TRUE(listedTables().contains("Customers"));
  EXPECT_TRUE(window.action("actImportTable")->isEnabled());
}

}  // namespace
