#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "StatsFixture.h"
#include "platform/data/Recordset.h"
#include "platform/ui/TfrmPreviewDbGrid.h"
#include "stats/windows/TfrmTJWizard.h"
#include "support/ModalDialog.h"
#include "support/TempDir.h"
#include "support/XlsReadBack.h"

namespace qor::test {
namespace {

class StatisticsWindow : public StatsTest {
 protected:
  std::unique_ptr<stats::TfrmTJWizard> open(const QString& title = "设备管理",
                                            const QString& table = "设备") {
    auto window =
        std::make_unique<stats::TfrmTJWizard>(context(), stats::StatisticsTarget{title, table, {}});
    EXPECT_TRUE(window->prepare());
    window->show();
    return window;
  }

  static QStringList resultRows(const stats::TfrmTJWizard& window) {
    QStringList result;
    data::Recordset& records = *window.result();
    for (int row = 0; row < records.recordCount(); ++row) {
      records.setRecNo(row + 1);
      QStringList cells;
      for (int field = 0; field < records.fieldCount(); ++field)
        cells << records.displayText(field);
      result << cells.join('|');
    }
    return result;
  }

  static void choose(QWidget& window, const char* box, const QString& item) {
    auto* combo = window.findChild<QComboBox*>(box);
    ASSERT_NE(combo, nullptr) << box;
    const int index = combo->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
  }
};

TEST_P(StatisticsWindow, CountsPerCategoryAndSumsPricePerYearAndMonth) {
  auto window = open();
  EXPECT_EQ(window->windowTitle(), "设备管理数据统计");
  auto* statistics = window->findChild<QComboBox*>("combStat");
  ASSERT_EQ(statistics->count(), 2);
  EXPECT_EQ(statistics->itemText(0), "按设备分类统计");
  EXPECT_EQ(statistics->itemText(1), "按单价统计");
  EXPECT_EQ(resultRows(*window), (QStringList{"打印机|1", "电脑|3", "电话|1"}));
  EXPECT_EQ(window->result()->field(0).name, "设备分类");
  EXPECT_FALSE(window->findChild<QGroupBox*>("pnlGroup")->isVisible());

  choose(*window, "combStat", "按单价统计");
  EXPECT_TRUE(window->findChild<QGroupBox*>("pnlGroup")->isVisible());
  EXPECT_FALSE(window->findChild<QGroupBox*>("pnlDate")->isVisible());
  choose(*window, "cmbGroup", "购置日期");
  EXPECT_TRUE(window->findChild<QGroupBox*>("pnlDate")->isVisible());
  choose(*window, "cmbDatePart", "年月");
  EXPECT_EQ(window->result()->field(0).name, "年度月份");
  ASSERT_EQ(window->result()->recordCount(), 5);
  EXPECT_EQ(window->chart()->points().size(), 5);
  EXPECT_EQ(window->chart()->points()[1].label, "201603");
  EXPECT_EQ(window->chart()->points()[1].value, 1500);

  choose(*window, "combType", "饼状");
  EXPECT_EQ(window->chart()->chart()->series().first()->type(), QAbstractSeries::SeriesTypePie);
}

TEST_P(StatisticsWindow, SavesTheChartAsAPictureThatReadsBack) {
  auto window = open();
  TempDir folder;
  prompter().expectSaveFile("保存", ui::FileChoice{folder.file("chart"), 1});
  QTest::mouseClick(window->findChild<QPushButton*>("btnSave"), Qt::LeftButton);
  const QImage picture(folder.file("chart.png"));
  EXPECT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), window->chart()->size() * window->chart()->devicePixelRatio());

  prompter().expectSaveFile("保存", ui::FileChoice{folder.file("chart"), 2});
  QTest::mouseClick(window->findChild<QPushButton*>("btnSave"), Qt::LeftButton);
  QSvgRenderer drawing(folder.file("chart.svg"));
  EXPECT_TRUE(drawing.isValid());
}

TEST_P(StatisticsWindow, ExportsTheResultToAWorkbook) {
  auto window = open();
  TempDir folder;
  prompter()
      .expectMessage("系统提示", "是否确定要保存统计数据到Excel表格中?", ui::Icon::Question,
                     ui::Button::Yes)
      .offering(ui::Button::Yes | ui::Button::No)
      .expectSaveFile("保存", ui::FileChoice{folder.file("统计.xlsx"), 1});
  QTest::mouseClick(window->findChild<QPushButton*>("btnExcel"), Qt::LeftButton);
  const XlsSheet sheet = readXlsWithLibreOffice(folder.file("统计.xlsx"));
  EXPECT_EQ(sheet.rows, (QList<QStringList>{
                            {"设备分类", "计数"}, {"打印机", "1"}, {"电脑", "3"}, {"电话", "1"}}));
}

// Pressed, 查询 counts only the rows the query dialog finds; released, every row again.
TEST_P(StatisticsWindow, QueryToggleNarrowsTheCountedRows) {
  auto window = open();
  auto* query = window->findChild<QPushButton*>("btnQuery");
  whenModalShown([this](QWidget& dialog) {
    auto* fields = dialog.findChild<QListWidget*>("lstFields");
    fields->setCurrentItem(fields->findItems("部门", Qt::MatchExactly).value(0));
    type(dialog.findChild<QLineEdit*>("edtValue"), "技术部");
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
  });
  QTest::mouseClick(query, Qt::LeftButton);
  EXPECT_TRUE(query->isChecked());
  EXPECT_EQ(resultRows(*window), (QStringList{"打印机|1", "电脑|2"}));
  window->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(2);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window->findChild<QTableView*>("grdData")->model()->rowCount() == 3; }));

  QTest::mouseClick(query, Qt::LeftButton);
  EXPECT_FALSE(query->isChecked());
  EXPECT_EQ(resultRows(*window), (QStringList{"打印机|1", "电脑|3", "电话|1"}));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window->findChild<QTableView*>("grdData")->model()->rowCount() == 5; }));
}

TEST_P(StatisticsWindow, PrintsTheResultThroughTheReportPreview) {
  auto window = open();
  window->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
  whenModalShown([](QWidget& modal) {
    auto& preview = dynamic_cast<ui::TfrmPreviewDbGrid&>(modal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.pageCount() > 0; }));
    QTest::mouseClick(preview.findChild<QToolButton*>("CloseBtn"), Qt::LeftButton);
  });
  QTest::mouseClick(window->findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
}

TEST_P(StatisticsWindow, CountsAgeBandsOfADateField) {
  const QDate today = QDate::currentDate();
  dict->createTable("人员", {{"姓名", "varchar(10)"}, {"出生日期", "DateTime"}},
                    {{"甲", today.addYears(-19)},
                     {"乙", today.addYears(-20)},
                     {"丙", today.addYears(-30)},
                     {"丁", today.addYears(-60)},
                     {"戊", "不是日期"}});
  dict->addApplication("人员管理", "人员");
  dict->addField("人员管理", "出生日期",
                 {{"Cfield", "出生日期"},
                  {"CountFlag", true},
                  {"Type", "日期时间"},
                  {"Range", "20岁以下\r\n20-30岁\r\n60岁以上"}});
  auto window = open("人员管理", "人员");
  EXPECT_EQ(resultRows(*window), (QStringList{"20岁以下|2", "20-30岁|2", "60岁以上|1"}));
  EXPECT_EQ(window->result()->field(0).name, "出生日期分类");
  EXPECT_EQ(window->chart()->points().size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, StatisticsWindow, kSqliteLibrary, libraryKindName);

}  // namespace
}  // namespace qor::test
