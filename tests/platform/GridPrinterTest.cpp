#include <gtest/gtest.h>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTableView>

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
    for (int i = 1; i <= 80; ++i)
      model.appendRow({new QStandardItem(QString("BG%1").arg(i, 4, 10, QChar('0'))),
                       new QStandardItem(i == 1 ? longText() : QString("设备%1").arg(i))});
    grid.setModel(&model);
    grid.setColumnWidth(0, 100);
    grid.setColumnWidth(1, 120);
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

TEST_F(GridPrinting, PreviewShowsThePages) {
  ui::GridPrinter printer(grid);
  test::whenModalShown([](QWidget& modal) {
    auto* pages = modal.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_GE(pages->pageCount(), 2);
    static_cast<QDialog&>(modal).reject();
  });
  printer.preview(nullptr);
}

}  // namespace
