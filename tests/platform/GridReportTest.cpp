/*
 * Tests the grid report in two layers: ReportLines, which wraps each record's cells into lines
 * under a header and counts pages, and the preview dialog that TDBExpress opens for a QTableView.
 * The GridReport fixture fills a 25-row, two-column model with 120-pixel columns. inPreview
 * registers a handler with whenModalShown before calling preview(), and the handler closes the
 * dialog when it is done. Printing goes to a PDF path that the ScriptedPrompter supplies as its
 * save-file answer. The file is then checked with pdfPageCount and the pdftotext tool, and each
 * test ends by checking prompter.done().
 */
#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QLabel>
#include <QProcess>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/ReportLines.h"
#include "platform/ui/TDBExpress.h"
#include "platform/ui/TfrmPreviewDbGrid.h"
#include "support/ModalDialog.h"
#include "support/PdfTools.h"
#include "support/ScriptedPrompter.h"
#include "support/SqliteLibrary.h"
#include "support/TempDir.h"

using namespace qor;
using test::ScriptedPrompter;

namespace {

// Collects the cell at `index` from every laid-out line, header first. QList::value gives an empty
// string when a line has fewer cells, so the result always has one entry per line.
QStringList column(const ui::ReportLines& lines, int index) {
  QStringList cells;
  for (const auto& line : lines.lines()) cells.append(line.cells.value(index));
  return cells;
}

TEST(ReportLines, LongCellsWrapInsideTheirColumnAndTheRecordTakesTheirLines) {
  QFont font;
  // Widths are multiples of the width of X, so the test does not depend on which font is used. The
  // middle column is 2 X wide, under the three-X minimum. The notes column is 6 X wide, so the
  // 22-character note must wrap.
  const int letter = QFontMetrics(font).horizontalAdvance('X');
  ui::ReportLines lines({{"名称", 12 * letter}, {"窄", 2 * letter}, {"说明", 6 * letter}}, font);
  lines.addHeader();
  lines.addRecord({"打印机", "x", "alpha beta gamma delta"});
  lines.addRecord({"电脑", "y", "短"});
  EXPECT_EQ(lines.headerLineCount(), 1);
  EXPECT_FALSE(lines.columns()[1].printed()) << "a column under three X wide is left out";
  const QStringList notes = column(lines, 2);
  // At least four lines: the header, two or more for the wrapped note, and one for the second
  // record.
  ASSERT_GE(notes.size(), 4);
  // Joining and simplifying makes the check independent of where the wrap falls; only the words
  // and their order must survive.
  EXPECT_EQ(notes.join(' ').simplified(), "说明 alpha beta gamma delta 短");
  QList<bool> starts;
  for (const auto& line : lines.lines()) starts.append(line.startsRecord);
  // The last line is the second record, whose short note fits on one line. Every line between the
  // header and it belongs to the wrapped first record.
  const int secondRecord = int(starts.size()) - 1;
  EXPECT_TRUE(starts[1]) << "the first record starts below the header";
  for (int i = 2; i < secondRecord; ++i) EXPECT_FALSE(starts[i]) << "wrapped line " << i;
  EXPECT_TRUE(starts[secondRecord]);
  // The name cell is filled only on a record's first line, and continuation lines hold empty
  // strings. For example, if the first record takes three lines, the joined text is 打印机|||电脑.
  EXPECT_EQ(column(lines, 0).mid(1).join('|'),
            "打印机" + QString("|").repeated(secondRecord - 2) + "|电脑");
  EXPECT_EQ(column(lines, 1).join(""), "") << "nothing of the narrow column is printed";
}

TEST(ReportLines, PagesAreTheBodyLinesOverTheLinesAPageHolds) {
  ui::ReportLines lines({{"名称", 200}}, QFont());
  lines.addHeader();
  // With no body lines the count is still one, so it is not a plain division.
  EXPECT_EQ(lines.pageCount(10), 1) << "an empty report still has a page";
  for (int i = 0; i < 10; ++i) lines.addRecord({QString::number(i)});
  // Ten body lines exactly fill one page of ten. The eleventh record spills onto a second page, so
  // the count rounds up.
  EXPECT_EQ(lines.pageCount(10), 1) << "exactly one page full is one page";
  lines.addRecord({"10"});
  EXPECT_EQ(lines.pageCount(10), 2);
}

class GridReport : public ::testing::Test {
 protected:
  void SetUp() override {
    model.setHorizontalHeaderLabels({"编号", "名称"});
    // 25 rows, with codes zero-padded to four digits (BG0001 to BG0025). At ten records a page
    // they make three pages, the last holding five.
    for (int i = 1; i <= 25; ++i)
      model.appendRow({new QStandardItem(QString("BG%1").arg(i, 4, 10, QChar('0'))),
                       new QStandardItem(QString("设备%1").arg(i))});
    grid.setModel(&model);
    grid.setColumnWidth(0, 120);
    grid.setColumnWidth(1, 120);
  }

  static void click(QWidget& window, const char* button) {
    // Finds a tool button in the dialog by its object name and clicks it.
    QTest::mouseClick(window.findChild<QToolButton*>(button), Qt::LeftButton);
  }

  // Opens the preview and runs `action` on it once it has laid the report out.
  void inPreview(ui::TDBExpress& report, std::function<void(ui::TfrmPreviewDbGrid&)> action) {
    // The handler is set up before preview() because preview() shows the dialog modally and
    // returns only after CloseBtn closes it.
    test::whenModalShown([action](QWidget& modal) {
      auto& preview = dynamic_cast<ui::TfrmPreviewDbGrid&>(modal);
      // Layout proceeds while the dialog is shown, so the action waits until a first page exists.
      ASSERT_TRUE(QTest::qWaitFor([&] { return preview.pageCount() > 0; }));
      action(preview);
      click(preview, "CloseBtn");
    });
    report.preview();
  }

  QStandardItemModel model;
  QTableView grid;
  // Answers the report's message boxes and file dialogs in the order the test scripts them.
  ScriptedPrompter prompter;
};

TEST_F(GridReport, PreviewPagesThroughAndPrintsTheChosenPagesToPdfWithoutAPrinter) {
  ui::TDBExpress report(nullptr, prompter);
  report.setActiveDbGrid(&grid);
  report.title = "设备清单";
  // Ten records a page over the 25 rows gives three pages.
  report.pageRecord = 10;
  test::TempDir dir;
  const QString pdf = dir.path() + "/report.pdf";
  inPreview(report, [&](ui::TfrmPreviewDbGrid& preview) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.layoutEnded(); }));
    EXPECT_EQ(preview.windowTitle(), "打印预览");
    EXPECT_EQ(preview.pageCount(), 3);
    auto* tab = preview.findChild<QTabBar*>("TabSet1");
    click(preview, "btnNext");
    // After btnNext, the first tab's text follows the current page number.
    EXPECT_EQ(tab->tabText(0), "2");
    click(preview, "btnLast");
    click(preview, "btnNext");
    // btnNext on the last page leaves the page unchanged; btnPrior on the first page does the
    // same.
    EXPECT_EQ(preview.currentPage(), 3) << "nothing after the last page";
    click(preview, "btnFirst");
    click(preview, "btnPrior");
    EXPECT_EQ(preview.currentPage(), 1);

    auto* first = preview.findChild<QSpinBox*>("SpinEdit1");
    auto* last = preview.findChild<QSpinBox*>("SpinEdit2");
    // The last-page spin box starts at the page count.
    EXPECT_EQ(last->value(), 3);
    first->setValue(3);
    last->setValue(2);
    // A range whose first page comes after its last is refused with a warning, and no save dialog
    // follows it.
    prompter.expectMessage("系统提示", "选择输出页错误!", ui::Icon::Warning);
    click(preview, "PrintBtn");
    first->setValue(2);
    last->setValue(3);
    // With no printer installed, PrintBtn asks for a PDF file name, and the prompter answers with
    // the temporary path.
    prompter.expectSaveFile("没有安装打印机，打印到PDF文件", ui::FileChoice{pdf, 1});
    click(preview, "PrintBtn");
  });
  EXPECT_TRUE(prompter.done());
  // Only pages 2 and 3 are printed. The PDF therefore has two pages and holds the title, the
  // header, records 11 to 25 and the footers -2- and -3-, but not BG0010 from page 1.
  EXPECT_EQ(test::pdfPageCount(pdf), 2);
  QProcess text;
  // With -layout and "-" as the output name, pdftotext writes the PDF's text to standard output.
  text.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(text.waitForFinished());
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  for (const char* expected : {"设备清单", "编号", "BG0011", "设备25", "-2-", "-3-"})
    EXPECT_TRUE(printed.contains(expected)) << expected;
  EXPECT_FALSE(printed.contains("BG0010")) << "page 1 was not asked for";
}

// The first pages show while later records are still being laid out; 打印 then lays out the
// rest first and prints the chosen pages as one job.
TEST_F(GridReport, FirstPagesShowWhileTheRestIsLaidOutAndPrintingWaitsForIt) {
  // 30000 records at 100 a page give 300 pages, which is enough that layout is still running when
  // the first three pages exist.
  constexpr int kRecords = 30000;
  // Rows from 26 on get five-digit codes, while SetUp's 25 rows keep their four-digit codes. Page
  // 2 therefore starts with record 101, BG00101.
  for (int i = 26; i <= kRecords; ++i)
    model.appendRow({new QStandardItem(QString("BG%1").arg(i, 5, 10, QChar('0'))),
                     new QStandardItem(QString("设备%1").arg(i))});
  ui::TDBExpress report(nullptr, prompter);
  report.setActiveDbGrid(&grid);
  report.pageRecord = 100;
  test::TempDir dir;
  const QString pdf = dir.path() + "/report.pdf";
  inPreview(report, [&](ui::TfrmPreviewDbGrid& preview) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.pageCount() >= 3; }));
    EXPECT_EQ(preview.currentPage(), 1);
    // Layout is unfinished at this point, so fewer than all 300 pages exist.
    EXPECT_FALSE(preview.layoutEnded());
    EXPECT_LT(preview.pageCount(), kRecords / 100);
    preview.findChild<QSpinBox*>("SpinEdit1")->setValue(2);
    preview.findChild<QSpinBox*>("SpinEdit2")->setValue(3);
    prompter.expectSaveFile("没有安装打印机，打印到PDF文件", ui::FileChoice{pdf, 1});
    // The print click completes the layout before it writes pages 2 and 3, so all 300 pages exist
    // once the click returns.
    click(preview, "PrintBtn");
    EXPECT_TRUE(preview.layoutEnded());
    EXPECT_EQ(preview.pageCount(), kRecords / 100);
  });
  EXPECT_TRUE(prompter.done());
  ASSERT_EQ(test::pdfPageCount(pdf), 2);
  // PDF page 1 is report page 2, which starts with record 101; PDF page 2 starts with record 201.
  EXPECT_TRUE(test::pdfPageText(pdf, 1).contains("BG00101"));
  EXPECT_TRUE(test::pdfPageText(pdf, 2).contains("BG00201"));
}

// preview() checks its preconditions in turn: a grid is set, the grid has a model, and the model's
// data is open. Each failed check shows its own warning instead of opening a preview.
TEST_F(GridReport, APreviewNeedsAGridWithOpenData) {
  ui::TDBExpress report(nullptr, prompter);
  prompter.expectMessage("DBExpress Version 1.01", "DBGird未指定错误！", ui::Icon::Warning);
  report.preview();

  QTableView bare;
  report.setActiveDbGrid(&bare);
  prompter.expectMessage("DBExpress Version 1.01", "DBGrid 数据源未指定错误！", ui::Icon::Warning);
  report.preview();

  test::SqliteLibrary library;
  // A RecordsetModel over a Recordset that was never opened passes the model check but fails the
  // open-data check.
  auto records = std::make_shared<data::Recordset>(library.db);
  data::RecordsetModel closed(records);
  bare.setModel(&closed);
  prompter.expectMessage("DBExpress Version 1.01", "数据源未打开错误！", ui::Icon::Warning);
  report.preview();
  EXPECT_TRUE(prompter.done());
}

}  // namespace
