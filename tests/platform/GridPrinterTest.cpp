#include <gtest/gtest.h>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "platform/ui/GridPrintPreview.h"
#include "platform/ui/GridPrinter.h"
#include "support/ModalDialog.h"
#include "support/PdfTools.h"
#include "support/TempDir.h"

using namespace qor;

namespace {

class GridPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    model.setHorizontalHeaderLabels({"编号", "说明"});
    addRows(80);
    grid.setModel(&model);
    grid.setColumnWidth(0, 100);
    grid.setColumnWidth(1, 120);
  }

  // Rows up to number `last`, the first with a long text.
  void addRows(int last) {
    for (int i = model.rowCount() + 1; i <= last; ++i)
      model.appendRow({new QStandardItem(QString("BG%1").arg(i, 4, 10, QChar('0'))),
                       new QStandardItem(i == 1 ? longText() : QString("设备%1").arg(i))});
  }

  static QString longText() {
    QStringList words;
    for (int i = 1; i <= 30; ++i) words << QString("w%1").arg(i);
    return words.join(' ');
  }

  QStandardItemModel model;
  QTableView grid;
};

TEST_F(GridPrinting, PagesCarryTheirHeaderFooterTitlesAndTheTextsAroundTheGrid) {
  ui::GridPrinter printer(grid);
  printer.texts.header.centre = "设备清单";
  printer.texts.footer.centre = "第&[page]页";
  printer.texts.beforeGrid = "<p><b>开始说明</b></p>";
  printer.texts.afterGrid = "<p>结束说明</p>";
  test::TempDir dir;
  const QString pdf = dir.file("grid.pdf");
  QPrinter target(QPrinter::HighResolution);
  target.setOutputFormat(QPrinter::PdfFormat);
  target.setOutputFileName(pdf);
  printer.setUpPrinter(target);
  printer.print(target);

  const int pages = test::pdfPageCount(pdf);
  ASSERT_GE(pages, 2);
  const QString first = test::pdfPageText(pdf, 1), last = test::pdfPageText(pdf, pages);
  EXPECT_TRUE(first.contains("开始说明"));
  EXPECT_TRUE(first.contains("w30")) << "a long cell wraps inside its column, nothing cut";
  EXPECT_TRUE(last.contains("结束说明"));
  EXPECT_TRUE(last.contains("BG0080"));
  for (int page = 1; page <= pages; ++page) {
    const QString text = test::pdfPageText(pdf, page);
    EXPECT_TRUE(text.contains("设备清单")) << page;
    EXPECT_TRUE(text.contains(QString("第%1页").arg(page))) << page;
    EXPECT_TRUE(text.contains("编号")) << "titles on page " << page;
  }
}

QPrinter* pdfPrinter(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  return &printer;
}

// The boxes of the words on page `page` as poppler finds them, in points from the top left,
// and the page's size.
std::pair<QList<QRectF>, QSizeF> wordBoxes(const QString& pdf, int page) {
  QProcess text;
  text.start("pdftotext",
             {"-f", QString::number(page), "-l", QString::number(page), "-bbox", pdf, "-"});
  EXPECT_TRUE(text.waitForFinished());
  const QString html = QString::fromUtf8(text.readAllStandardOutput());
  const QRegularExpressionMatch size =
      QRegularExpression(R"re(<page width="([\d.]+)" height="([\d.]+)")re").match(html);
  QList<QRectF> boxes;
  const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)")re");
  for (const QRegularExpressionMatch& box : word.globalMatch(html))
    boxes.append(QRectF(QPointF(box.captured(1).toDouble(), box.captured(2).toDouble()),
                        QPointF(box.captured(3).toDouble(), box.captured(4).toDouble())));
  return {boxes, QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())};
}

// Everything printed keeps inside the 10 mm margins, from the header down to the footer.
TEST_F(GridPrinting, PagesKeepInsideTheMargins) {
  ui::GridPrinter printer(grid);
  printer.texts.header.centre = "设备清单";
  printer.texts.footer.centre = "第&[page]页";
  test::TempDir dir;
  QPrinter target(QPrinter::HighResolution);
  pdfPrinter(target, dir.file("grid.pdf"));
  printer.setUpPrinter(target);
  printer.print(target);
  const auto [boxes, paper] = wordBoxes(dir.file("grid.pdf"), 1);
  ASSERT_FALSE(boxes.isEmpty());
  QRectF used = boxes.first();
  for (const QRectF& box : boxes) used |= box;
  const double margin = 10 / 25.4 * 72, slack = 1;  // points; poppler's boxes hold the ascent
  EXPECT_GE(used.left(), margin - slack);
  EXPECT_LT(used.left(), 1.5 * margin) << "the grid starts at the left margin";
  EXPECT_GE(used.top(), margin - slack);
  EXPECT_LT(used.top(), 1.5 * margin) << "the header starts at the top margin";
  EXPECT_LE(used.bottom(), paper.height() - margin + slack)
      << "the footer ends above the bottom margin";
}

void click(QWidget& window, const char* button) {
  QTest::mouseClick(window.findChild<QToolButton*>(button), Qt::LeftButton);
}

// The preview paints the first page as it appears, before any other page is laid out; the
// others follow in turns of the event loop, and the pages it counts are the pages printed.
TEST_F(GridPrinting, PreviewShowsTheFirstPageAtOnceAndCountsThePagesItPrints) {
  addRows(400);
  ui::GridPrinter printer(grid);
  printer.texts.footer.centre = "第&[page]页";
  ui::GridPrintPreview preview(printer);
  preview.show();
  EXPECT_EQ(preview.windowTitle(), "打印预览");
  EXPECT_EQ(preview.currentPage(), 1);
  EXPECT_FALSE(preview.findChild<QLabel*>("PageImage")->pixmap().isNull());
  EXPECT_EQ(preview.pageCount(), 1) << "no page but the one shown is laid out yet";
  click(preview, "btnLast");
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.allPagesKnown(); }));
  const int pages = preview.pageCount();
  ASSERT_GE(pages, 4);
  EXPECT_EQ(preview.findChild<QLabel*>("PageCountLabel")->text(), QString("共%1页").arg(pages));
  EXPECT_EQ(preview.currentPage(), pages) << "最后一页 goes there once the last page is known";

  click(preview, "btnFirst");
  click(preview, "btnNext");
  EXPECT_EQ(preview.findChild<QSpinBox*>("PageBox")->value(), 2);
  click(preview, "btnLast");
  click(preview, "btnNext");
  EXPECT_EQ(preview.currentPage(), pages) << "nothing after the last page";
  click(preview, "btnFirst");
  click(preview, "btnPrior");
  EXPECT_EQ(preview.currentPage(), 1);
  const int width = preview.findChild<QLabel*>("PageImage")->pixmap().width();
  click(preview, "ZoomInBtn");
  EXPECT_GT(preview.findChild<QLabel*>("PageImage")->pixmap().width(), width);

  test::TempDir dir;
  QPrinter all(QPrinter::HighResolution);
  all.setPageLayout(preview.printer().pageLayout());
  EXPECT_EQ(preview.printPages(*pdfPrinter(all, dir.file("all.pdf")), 1, pages), pages);
  EXPECT_EQ(test::pdfPageCount(dir.file("all.pdf")), pages);
  const QString last = test::pdfPageText(dir.file("all.pdf"), pages);
  EXPECT_TRUE(last.contains(QString("第%1页").arg(pages)));
  EXPECT_TRUE(last.contains("BG0400"));
}

// 打印 offers the print dialog and prints the range chosen there as one job.
TEST_F(GridPrinting, PrintFromThePreviewPrintsTheChosenPagesAsOneJob) {
  addRows(200);
  ui::GridPrinter printer(grid);
  printer.texts.footer.centre = "第&[page]页";
  ui::GridPrintPreview preview(printer);
  preview.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.allPagesKnown(); }));
  ASSERT_GE(preview.pageCount(), 3);
  test::TempDir dir;
  const QString pdf = dir.file("range.pdf");
  pdfPrinter(preview.printer(), pdf)->setPrintRange(QPrinter::PageRange);
  preview.printer().setFromTo(2, 3);
  bool asked = false;
  test::whenModalShown([&](QWidget& modal) {
    asked = qobject_cast<QPrintDialog*>(&modal) != nullptr;
    static_cast<QDialog&>(modal).accept();
  });
  click(preview, "PrintBtn");
  EXPECT_TRUE(asked) << "the print dialog comes first";
  ASSERT_EQ(test::pdfPageCount(pdf), 2);
  EXPECT_TRUE(test::pdfPageText(pdf, 1).contains("第2页"));
  EXPECT_TRUE(test::pdfPageText(pdf, 2).contains("第3页"));
}

}  // namespace
