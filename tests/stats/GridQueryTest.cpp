/*
 * Drives grid windows of 设备管理, with the statistics commands contributed to every grid window while
 * each test runs, once for each library kind. open builds a window, shows the application with an
 * optional filter of its own, and waits until its records have loaded; shown waits again before
 * reading the 编号 column, so every check sees a finished load. The tests cover the query dialog as
 * a toggle under a level 2 user's department restriction, the query panel with its from and to
 * boxes and its number check, the calendar of date boxes, and the statistics dialog.
 */
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "StatsFixture.h"
#include "grid/commands/GridContribution.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Recordset.h"
#include "stats/commands/StatisticsCommands.h"
#include "support/ModalDialog.h"

namespace qor::test {
namespace {

// Grid windows of 设备管理 with the statistics and query commands.
class GridQuery : public StatsTest {
 protected:
  void SetUp() override {
    StatsTest::SetUp();
    if (IsSkipped()) return;
    // The handle is kept so that TearDown can remove the contributor and later suites do not get
    // the statistics commands.
    contributor = grid::addGridContributor(stats::contributeStatistics);
  }
  void TearDown() override {
    grid::removeGridContributor(contributor);
    StatsTest::TearDown();
  }

  std::unique_ptr<grid::TfrmDBGrid> open(const QString& baseFilter = {}) {
    auto window = std::make_unique<grid::TfrmDBGrid>(context(), grid::GridHost{});
    // The unique_ptr owns the window, and deleting it on close as well would free it twice.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    window->showApplication("设备", "设备管理", baseFilter);
    waitForRows(*window);
    return window;
  }

  static void waitForRows(grid::TfrmDBGrid& window) {
    // qWaitFor keeps processing events until the records exist and have stopped loading, or it
    // times out; a failure returns from this helper only.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.records() && !window.records()->isLoading(); }));
  }

  // The numbers of the equipment the window shows, in the order shown.
  static QStringList shown(grid::TfrmDBGrid& window) {
    waitForRows(window);
    QStringList numbers;
    data::Recordset& records = *window.records();
    for (int row = 0; row < records.recordCount(); ++row)
      numbers << records.valueAt(row, records.fieldIndex("编号")).toString();
    return numbers;
  }

  static void click(QWidget& window, const QString& button) {
    // findChild searches all descendants by object name; a missing button stops this helper before
    // the click.
    auto* target = window.findChild<QPushButton*>(button);
    ASSERT_NE(target, nullptr) << button.toStdString();
    QTest::mouseClick(target, Qt::LeftButton);
  }

  // The query dialog finds the equipment whose field has the value.
  static void askFor(QWidget& dialog, const QString& caption, const QString& value) {
    auto* fields = dialog.findChild<QListWidget*>("lstFields");
    // value(0) gives a null item when no caption matches, which leaves no field selected.
    fields->setCurrentItem(fields->findItems(caption, Qt::MatchExactly).value(0));
    type(dialog.findChild<QLineEdit*>("edtValue"), value);
    click(dialog, "btnOK");
  }

  int contributor = 0;
};

TEST_P(GridQuery, ALevelTwoUsersQueryKeepsTheDepartmentRestriction) {
  // Logged in at level 2 in 技术部, the window shows only that department's equipment, 0001, 0003 and
  // 0005.
  logIn("张三", 2, "技术部");
  auto window = open();
  ASSERT_EQ(shown(*window), (QStringList{"0001", "0003", "0005"}));
  // The handler is set up before the trigger because the dialog is modal and has to be answered
  // while it is open.
  whenModalShown([](QWidget& dialog) { askFor(dialog, "设备分类", "电脑"); });
  window->findChild<QAction*>("QueryDialog")->trigger();
  // The query narrows within the department: 0003 and 0005 are its 电脑, and 0001 drops out.
  EXPECT_EQ(shown(*window), (QStringList{"0003", "0005"}));
  EXPECT_TRUE(window->findChild<QAction*>("QueryDialog")->isChecked());

  // Pressed again, the window's own rows come back, still only the department's.
  window->findChild<QAction*>("QueryDialog")->trigger();
  EXPECT_EQ(shown(*window), (QStringList{"0001", "0003", "0005"}));
  EXPECT_FALSE(window->findChild<QAction*>("QueryDialog")->isChecked());
}

TEST_P(GridQuery, PanelQueriesWithinTheWindowFilterAndCancellingRestoresIt) {
  auto window = open("部门='技术部'");
  ASSERT_EQ(shown(*window), (QStringList{"0001", "0003", "0005"}));
  // The btnQuery action shows the query panel inside the window.
  window->findChild<QAction*>("btnQuery")->trigger();
  QWidget* panel = window->findChild<QWidget*>("QueryPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->isVisible());
  // 分类 and 部门 are text boxes, 单价 the third field with a second box.
  QLineEdit* atMost = nullptr;
  for (QLineEdit* box : panel->findChildren<QLineEdit*>())
    if (box->objectName().startsWith("QueryEditTo") && box->toolTip() == "单价") atMost = box;
  ASSERT_NE(atMost, nullptr);
  // 单价 at most 4000 inside the window's 技术部 filter keeps 0001 and 0003; 0005 is priced higher.
  type(atMost, "4000");
  click(*panel, "btnPanelQuery");
  EXPECT_EQ(shown(*window), (QStringList{"0001", "0003"}));

  click(*panel, "btnPanelCancel");
  EXPECT_EQ(shown(*window), (QStringList{"0001", "0003", "0005"}));

  // The warning is expected once, for the "x" that the box rejects; done() at the end confirms it
  // was shown and that the typed numbers raised nothing more.
  prompter().expectMessage("系统提示", "输入非法的数值！", ui::Icon::Warning);
  atMost->clear();
  type(atMost, "x");
  EXPECT_TRUE(atMost->text().isEmpty());
  // Signs and points come before the digits they belong to.
  for (const char* typed : {"-12.5", ".5", "1e3"}) {
    atMost->clear();
    type(atMost, typed);
    EXPECT_EQ(atMost->text(), typed);
  }
  EXPECT_TRUE(prompter().done());

  click(*panel, "btnPanelClose");
  EXPECT_FALSE(panel->isVisible());
}

TEST_P(GridQuery, PanelFindsADepartmentAndAYear) {
  auto window = open();
  window->findChild<QAction*>("btnQuery")->trigger();
  QWidget* panel = window->findChild<QWidget*>("QueryPanel");
  ASSERT_NE(panel, nullptr);
  // QueryEditTo names also begin with QueryEdit, so the "To" boxes are excluded when the plain
  // prefix is asked for.
  const auto box = [&](const QString& prefix, const QString& field) {
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>())
      if (edit->toolTip() == field && edit->objectName().startsWith(prefix) &&
          !edit->objectName().startsWith(prefix + "To"))
        return edit;
    return static_cast<QLineEdit*>(nullptr);
  };
  type(box("QueryEdit", "部门"), "技术部");
  type(box("QueryEdit", "购置日期"), "2016-01-01");
  type(box("QueryEditTo", "购置日期"), "2016-12-31");
  click(*panel, "btnPanelQuery");
  // Of the equipment bought in 2016, 0001 and 0002, only 0001 belongs to 技术部.
  EXPECT_EQ(shown(*window), QStringList{"0001"});
}

TEST_P(GridQuery, DateBoxesShowACalendarWhileFocusedThatWritesTheDay) {
  auto window = open();
  window->activateWindow();
  // The window must be active for setFocus to give the box real focus, and the calendar opens on
  // that focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->findChild<QAction*>("btnQuery")->trigger();
  QLineEdit* bought = nullptr;
  for (QLineEdit* box : window->findChildren<QLineEdit*>())
    if (box->toolTip() == "购置日期" && !box->objectName().startsWith("QueryEditTo")) bought = box;
  ASSERT_NE(bought, nullptr);
  bought->setFocus();
  auto* calendar = window->findChild<QCalendarWidget*>("DatePicker");
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->isVisible(); }));
  // The 15th of the month shown, clicked where the calendar draws it.
  auto* days = calendar->findChild<QTableView*>();
  QModelIndex fifteenth;
  // The search starts at row 1 and column 1, and a 15 seen in a month view can only be a day of
  // the month shown, since the days from the months on either side are all earlier or later in
  // their own months.
  for (int row = 1; row < days->model()->rowCount() && !fifteenth.isValid(); ++row)
    for (int column = 1; column < days->model()->columnCount(); ++column)
      if (days->model()->index(row, column).data().toInt() == 15)
        fifteenth = days->model()->index(row, column);
  ASSERT_TRUE(fifteenth.isValid());
  QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(fifteenth).center());
  // The expected text is built from the year and month the calendar shows, in yyyy-MM-dd form.
  const QDate shown(calendar->yearShown(), calendar->monthShown(), 15);
  EXPECT_EQ(bought->text(), shown.toString("yyyy-MM-dd"));
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_TRUE(bought->hasFocus());
}

TEST_P(GridQuery, StatisticsOpenOnTheWindowsRows) {
  logIn("张三", 2, "技术部");
  auto window = open();
  whenModalShown([](QWidget& statistics) {
    EXPECT_EQ(statistics.windowTitle(), "设备管理数据统计");
    auto* list = statistics.findChild<QComboBox*>("combStat");
    EXPECT_EQ(list->itemText(0), "按设备分类统计");
    // Only the department's equipment is counted.
    auto* grid = statistics.findChild<QTableView*>("grdResult");
    // The department's 0001, 0003 and 0005 make two rows here, as 0003 and 0005 share the 电脑
    // category.
    EXPECT_EQ(grid->model()->rowCount(), 2);
    // Closing the dialog lets the trigger below return.
    click(statistics, "btnClose");
  });
  window->findChild<QAction*>("btnStat")->trigger();
}

INSTANTIATE_TEST_SUITE_P(Engines, GridQuery, kLibraryKinds, libraryKindName);

}  // namespace
}  // namespace qor::test
