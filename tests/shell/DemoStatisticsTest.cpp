// Statistics and queries on the demo library's register, as a newcomer first meets them.
#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "DemoRegisterFixture.h"
#include "grid/commands/GridContribution.h"
#include "platform/ui/TfrmPreviewDbGrid.h"
#include "stats/commands/StatisticsCommands.h"
#include "stats/windows/StatisticChart.h"
#include "stats/windows/TfrmTJWizard.h"
#include "support/ModalDialog.h"
#include "support/XlsReadBack.h"

using namespace qor;

namespace {

// The register's grid window with the statistics and query commands.
class DemoStatistics : public test::DemoRegisterTest {
 protected:
  // Registered before the base SetUp opens the register's grid window, so the window opened there
  // already carries the statistics and query commands; the returned id is kept for TearDown.
  void SetUp() override {
    contributor = grid::addGridContributor(stats::contributeStatistics);
    DemoRegisterTest::SetUp();
  }
  // Removing the contributor keeps later tests from getting grid windows with the statistics
  // commands.
  void TearDown() override { grid::removeGridContributor(contributor); }

  // Expected values are read straight from the library through the fixture's connection, apart
  // from anything the window computes.
  double scalar(const QString& sql) { return connection.scalar(sql).toDouble(); }

  // A failed ASSERT here returns only from this helper, so the calling test goes on. Setting the
  // current index acts as the user's choice would and fires the box's change handling.
  static void choose(QWidget& window, const char* box, const QString& item) {
    auto* combo = window.findChild<QComboBox*>(box);
    ASSERT_NE(combo, nullptr) << box;
    ASSERT_GE(combo->findText(item), 0) << item.toStdString();
    combo->setCurrentIndex(combo->findText(item));
  }

  // The sum of the result's second column, row by row.
  static double resultTotal(const stats::TfrmTJWizard& window) {
    // Column 0 is not added in, only column 1; an empty result gives 0.
    data::Recordset& result = *window.result();
    double total = 0;
    for (int row = 0; row < result.recordCount(); ++row) total += result.valueAt(row, 1).toDouble();
    return total;
  }

  // The id from addGridContributor, or 0 until SetUp runs.
  int contributor = 0;
};

// 统计 counts the items per 设备分类 and sums 单价 per year and month of 购置日期 as bars and
// as a pie; the result prints through the report preview and goes to a workbook that
// LibreOffice reads.
TEST_F(DemoStatistics, CountsPerCategorySumsPricePerMonthPrintsAndExports) {
  // The wizard is modal, so every step runs inside this handler while it is shown. The handler is
  // entered from the trigger at the end of the test and left by btnClose.
  test::whenModalShown([this](QWidget& modal) {
    auto& statistics = dynamic_cast<stats::TfrmTJWizard&>(modal);
    EXPECT_EQ(statistics.windowTitle(), "设备管理数据统计");
    choose(statistics, "combStat", "按设备分类统计");
    // One result row per distinct 分类.
    EXPECT_EQ(statistics.result()->recordCount(),
              scalar("select count(distinct 分类) from 设备管理"));
    // The per-category counts add up to the 360 items the fixture creates.
    EXPECT_EQ(resultTotal(statistics), 360);

    choose(statistics, "combStat", "按单价(元)统计");
    choose(statistics, "cmbGroup", "购置日期");
    choose(statistics, "cmbDatePart", "年月");
    const int months = statistics.result()->recordCount();
    // substr keeps the first seven characters, the year and month; for example '2016-03-15'
    // becomes '2016-03', so every purchase in that month falls in one group.
    EXPECT_EQ(months, scalar("select count(distinct substr(购置日期, 1, 7)) from 设备管理"));
    // The sums of 单价 are floating-point, so they are compared within 0.01.
    EXPECT_NEAR(resultTotal(statistics), scalar("select sum(单价) from 设备管理"), 0.01);
    // The bar chart has one point per month row of the result.
    EXPECT_EQ(statistics.chart()->points().size(), months);
    choose(statistics, "combType", "饼状");
    EXPECT_EQ(statistics.chart()->chart()->series().first()->type(),
              QAbstractSeries::SeriesTypePie);

    statistics.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    // The preview is modal too, so its handler must be queued before btnPrint is clicked. It waits
    // until at least one page is laid out and then closes the preview.
    test::whenModalShown([](QWidget& preview) {
      auto& report = dynamic_cast<ui::TfrmPreviewDbGrid&>(preview);
      ASSERT_TRUE(QTest::qWaitFor([&] { return report.pageCount() > 0; }));
      QTest::mouseClick(report.findChild<QToolButton*>("CloseBtn"), Qt::LeftButton);
    });
    QTest::mouseClick(statistics.findChild<QPushButton*>("btnPrint"), Qt::LeftButton);

    // The prompts are scripted in the order they must come: the confirmation is answered Yes, then
    // the save dialog returns 统计.xlsx with filter 1.
    prompter
        .expectMessage("系统提示", "是否确定要保存统计数据到Excel表格中?", ui::Icon::Question,
                       ui::Button::Yes)
        .expectSaveFile("保存", ui::FileChoice{dir.file("统计.xlsx"), 1});
    QTest::mouseClick(statistics.findChild<QPushButton*>("btnExcel"), Qt::LeftButton);
    const test::XlsSheet sheet = test::readXlsWithLibreOffice(dir.file("统计.xlsx"));
    // A header row plus one row per month.
    EXPECT_EQ(sheet.rows.size(), months + 1);
    QTest::mouseClick(statistics.findChild<QPushButton*>("btnClose"), Qt::LeftButton);
  });
  window->findChild<QAction*>("btnStat")->trigger();
  // Both scripted prompts were used up by the export.
  EXPECT_TRUE(prompter.done());
}

// 查询 finds 部门 技术部 bought in 2016; 取消查询 shows the whole register again.
TEST_F(DemoStatistics, QueryFindsADepartmentsYearAndCancellingRestoresTheRegister) {
  // 查询 shows the query panel inside the grid window.
  window->findChild<QAction*>("btnQuery")->trigger();
  QWidget* panel = window->findChild<QWidget*>("QueryPanel");
  ASSERT_NE(panel, nullptr);
  // Editors are told apart by tooltip, which holds the field, and by object-name prefix. A lookup
  // with "QueryEdit" skips names beginning "QueryEditTo", so the lower bound of a range and its
  // upper bound are never confused. Returns null when no editor matches.
  const auto box = [&](const QString& name, const QString& field) {
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>())
      if (edit->toolTip() == field && edit->objectName().startsWith(name) &&
          (name.endsWith("To") || !edit->objectName().startsWith(name + "To")))
        return edit;
    return static_cast<QLineEdit*>(nullptr);
  };
  box("QueryEdit", "部门")->setText("技术部");
  box("QueryEdit", "购置日期")->setText("2016-01-01");
  // The range ends on 2016-12-31, which the check below writes as < '2017-01-01'.
  box("QueryEditTo", "购置日期")->setText("2016-12-31");
  QTest::mouseClick(panel->findChild<QPushButton*>("btnPanelQuery"), Qt::LeftButton);
  // The query reloads the records in the background, so the count is read only once loading has
  // ended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->records()->isLoading(); }));
  const int found = window->records()->recordCount();
  EXPECT_GT(found, 0);
  EXPECT_EQ(found, scalar("select count(*) from 设备管理 where 部门 = '技术部' and 购置日期 >= "
                          "'2016-01-01' and 购置日期 < '2017-01-01'"));

  // 取消查询 drops the conditions and reloads the whole register.
  QTest::mouseClick(panel->findChild<QPushButton*>("btnPanelCancel"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->records()->isLoading(); }));
  EXPECT_EQ(window->records()->recordCount(), 360);
}

}  // namespace
