#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUrl>

#include "GridFixture.h"
#include "core/library/AppContext.h"
#include "grid/commands/GridCommands.h"
#include "grid/commands/GridContribution.h"
#include "grid/commands/GridSurface.h"
#include "grid/commands/PlaceholderCommands.h"
#include "grid/commands/RecordEditing.h"
#include "grid/commands/RecordImport.h"
#include "grid/commands/TableViewCommands.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridPrintTexts.h"
#include "support/ScriptedPrompter.h"
#include "users/AppRights.h"

using namespace qor;
using grid::GridCommandState;
using test::GridTest;

namespace {

// A window with nothing open: enough for the record commands to register and be built.
class EmptySurface : public grid::GridSurface {
 public:
  EmptySurface() : grid_(new ui::DataGrid(&window_)) {}

  core::AppContext& context() const override { return context_; }
  QWidget& window() override { return window_; }
  ui::DataGrid& grid() const override { return *grid_; }
  const core::CurrentApp& app() const override { return context_.app; }
  QString table() const override { return {}; }
  data::Recordset* records() const override { return nullptr; }
  grid::GridRecordsModel* model() const override { return nullptr; }
  grid::FieldCaption fieldCaption() const override { return {}; }
  grid::RecordRules* recordRules() const override { return nullptr; }
  void runOnRecords(const std::function<void(data::Recordset&)>&) override {}
  void reopen() override {}
  void showAgain() override {}
  void showRow(int) override {}
  void openUrl(const QUrl&) override {}
  void commandsChanged() override {}
  grid::BoundCondition windowCondition() const override { return {}; }
  void showQueryRows(const grid::BoundCondition&, const QString&) override {}
  void placePanel(QWidget*) override {}
  const ui::GridPrintTexts& printTexts() const override { return printTexts_; }

  QMainWindow window_;
  ui::GridPrintTexts printTexts_;
  ui::DataGrid* grid_;
  grid::GridCommands commands_;
  mutable core::AppContext context_;
};

struct RuleCase {
  const char* state;
  std::function<void(GridCommandState&)> change;
  QStringList enabled;
  QStringList disabled;
  QStringList hidden;
};

TEST(GridCommandRules, EachStateOfTheWindowEnablesAndShowsItsCommands) {
  EmptySurface surface;
  grid::GridCommands& commands = surface.commands_;
  std::vector<std::unique_ptr<grid::GridContribution>> kept;
  for (const char* menu : {"编辑", "数据", "表设置", "打印"}) commands.addMenu(menu, 0);
  commands.addPopupMenu("PopupMenu1");
  for (const grid::GridContributor& contribute : std::vector<grid::GridContributor>{
           grid::RecordEditing::contribute, grid::contributePlaceholders,
           grid::RecordImport::contribute, grid::contributeTableView})
    kept.push_back(contribute(surface, commands));
  auto* toolBar = surface.window_.addToolBar(QStringLiteral("ToolBar2"));
  test::ScriptedPrompter prompter;
  commands.build(surface.window_, *toolBar, prompter);

  const QList<RuleCase> cases{
      {"ordinary",
       [](GridCommandState&) {},
       {"EditMode", "add", "insert", "dele", "DeleteAll", "mnuCopy", "mnuImport", "btnPrint",
        "printview", "view"},
       {},
       {"btnDetail", "btnStat"}},
      {"read-only library",
       [](GridCommandState& s) { s.mayUpdate = false; },
       {"printview", "DataExport", "view"},
       {"EditMode", "add", "insert", "dele", "DeleteAll", "DeleteAll2", "mnucarr", "mnuCopy",
        "mnuMultRow", "mnuImport"},
       {"btnAdd", "btnModi", "btnDel"}},
      {"no right to delete, print or export",
       [](GridCommandState& s) { s.rights.remove = s.rights.print = s.rights.exportData = false; },
       {"add", "insert", "EditMode", "mnuCopy"},
       {"dele", "DeleteAll", "DeleteAll2", "mnuMultRow", "printview", "printview2", "DataExport",
        "DataExport2"},
       {"btnDel", "btnPrint"}},
      {"a record being edited",
       [](GridCommandState& s) { s.editing = true; },
       {"add", "dele", "EditMode", "btnPrint"},
       {"view", "mnuChangeTable"},
       {}},
      {"rows still loading",
       [](GridCommandState& s) { s.loading = true; },
       {"btnModi", "add", "dele", "view"},
       {"btnPrint", "printview", "DataExport", "btnStat"},
       {}},
      {"birthday list",
       [](GridCommandState& s) { s.mode = grid::GridMode::Birthdays; },
       {},
       {"EditMode", "add", "dele", "btnAdd", "btnPrint", "btnQuery", "view", "mnuChangeTable",
        "mnuImport"},
       {}},
  };
  for (const RuleCase& rule : cases) {
    GridCommandState state;
    state.hasRecords = true;
    rule.change(state);
    commands.update(state);
    const auto action = [&](const QString& name) {
      auto* found = surface.window_.findChild<QAction*>(name);
      EXPECT_NE(found, nullptr) << name.toStdString();
      return found;
    };
    for (const QString& name : rule.enabled)
      EXPECT_TRUE(action(name) && action(name)->isEnabled())
          << rule.state << ": " << name.toStdString();
    for (const QString& name : rule.disabled)
      EXPECT_TRUE(action(name) && !action(name)->isEnabled())
          << rule.state << ": " << name.toStdString();
    for (const QString& name : rule.hidden)
      EXPECT_TRUE(action(name) && !action(name)->isVisible())
          << rule.state << ": " << name.toStdString();
  }
}

class GridWindowCommands : public GridTest {
 protected:
  void TearDown() override {
    for (int number : added) grid::removeGridContributor(number);
    GridTest::TearDown();
  }

  void contribute(grid::GridContributor contributor) {
    added.append(grid::addGridContributor(std::move(contributor)));
  }

  static QStringList names(const QList<QAction*>& actions) {
    QStringList result;
    for (const QAction* action : actions)
      if (!action->isSeparator()) result << action->objectName();
    return result;
  }

  static QMenu* menuTitled(grid::TfrmDBGrid& window, const QString& title) {
    for (QAction* action : window.menuBar()->actions())
      if (action->text() == title) return action->menu();
    return nullptr;
  }

  QList<int> added;
};

TEST_P(GridWindowCommands, ACommandFromAnotherLibraryShowsAtItsPlacesUnderItsRule) {
  int labelsPrinted = 0;
  contribute([&labelsPrinted](grid::GridSurface&, grid::GridCommands& commands) {
    grid::GridCommand labels;
    labels.name = QStringLiteral("btnLabels");
    labels.caption = QStringLiteral("标签");
    labels.toolBarOrder = 65;
    labels.menu = grid::MenuPlace{QStringLiteral("数据"), 35};
    labels.enabled = [](const GridCommandState& state) {
      return state.hasRecords && state.rights.print;
    };
    labels.run = [&labelsPrinted] { ++labelsPrinted; };
    commands.add(labels);
    return nullptr;
  });
  auto window = open();
  const QStringList buttons = names(window->findChild<QToolBar*>("ToolBar2")->actions());
  EXPECT_EQ(buttons.indexOf("btnLabels"), buttons.indexOf("ToolButton1") + 1);
  EXPECT_EQ(buttons.indexOf("btnPrint"), buttons.indexOf("btnLabels") + 1);
  EXPECT_EQ(names(menuTitled(*window, "数据")->actions()),
            (QStringList{"N28", "mnuImport", "DataExport", "btnLabels", "mnuCheck"}));
  auto* labels = window->findChild<QAction*>("btnLabels");
  ASSERT_TRUE(labels->isEnabled());
  labels->trigger();
  EXPECT_EQ(labelsPrinted, 1);

  db().exec("delete from 设备");
  window->refreshClick();
  EXPECT_FALSE(labels->isEnabled());  // no records

  logIn("李四", 3, "后勤科");
  dict->insertRow("usys_displist", {{"Appid", appId}, {"UserID", "李四"}, {"browseRight", true}});
  dict->insertRow("设备", {{"编号", "0004"}, {"名称", "扫描仪"}});
  EXPECT_FALSE(open()->findChild<QAction*>("btnLabels")->isEnabled());  // no print right
}

TEST_P(GridWindowCommands, ALibraryTakesAPlaceholdersPlaceByRegisteringItsName) {
  int statistics = 0;
  contribute([&statistics](grid::GridSurface&, grid::GridCommands& commands) {
    grid::GridCommand command = *commands.find(QStringLiteral("btnStat"));
    command.run = [&statistics] { ++statistics; };
    commands.add(command);
    return nullptr;
  });
  auto window = open();
  window->findChild<QAction*>("btnStat")->trigger();  // the prompter fails on any question
  EXPECT_EQ(statistics, 1);
  const QStringList buttons = names(window->findChild<QToolBar*>("ToolBar2")->actions());
  EXPECT_EQ(buttons.count("btnStat"), 1);
  EXPECT_EQ(buttons.indexOf("btnStat"), buttons.indexOf("btnQuery") + 1);
}

// Both rebuild the window on new records: a record being edited would be lost.
TEST_P(GridWindowCommands, TheViewAndTheTableDesignerWaitWhileARecordIsBeingEdited) {
  auto window = open();
  auto* view = window->findChild<QAction*>("view");
  auto* design = window->findChild<QAction*>("mnuChangeTable");
  ASSERT_TRUE(view->isEnabled() && design->isEnabled());
  data::Recordset& records = *window->records();
  records.setRecNo(2);
  records.edit();
  records.setValue("名称", "显示器");
  EXPECT_FALSE(view->isEnabled());
  EXPECT_FALSE(design->isEnabled());
  window->findChild<QAction*>("N83")->trigger();  // 下一条 saves the record
  EXPECT_EQ(db().scalar("select 名称 from 设备 where 编号='0002'").toString(), "显示器");
  EXPECT_TRUE(view->isEnabled());
  EXPECT_TRUE(design->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, GridWindowCommands, test::kLibraryKinds, test::libraryKindName);

}  // namespace
