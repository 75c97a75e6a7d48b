// The grid window's printing and export on the demo library's register, each file read back
// by programs nobody here wrote: LibreOffice for the exports, poppler for the PDF.
#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "DemoRegisterFixture.h"
#include "platform/ui/GridPrintPreview.h"
#include "support/ModalDialog.h"
#include "support/PdfTools.h"
#include "support/XlsReadBack.h"

using namespace qor;

namespace {

using DemoOutput = test::DemoRegisterTest;
using test::kRegister;

// 打印 previews the grid headed with the window's caption and numbered at the foot; printed
// from the preview to a PDF, every page is there.
TEST_F(DemoOutput, PrintPreviewsThePagesAndPrintsEveryOneToPdf) {
  const QString pdf = dir.file("设备管理.pdf");
  int previewPages = 0;
  test::whenModalShown([&](QWidget& modal) {
    auto& preview = dynamic_cast<ui::GridPrintPreview&>(modal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.allPagesKnown(); }));
    previewPages = preview.pageCount();
    preview.printer().setOutputFormat(QPrinter::PdfFormat);
    preview.printer().setOutputFileName(pdf);
    EXPECT_EQ(preview.printPages(preview.printer(), 1, previewPages), previewPages);
    preview.reject();
  });
  window->findChild<QAction*>("btnPrint")->trigger();
  ASSERT_GT(previewPages, 1);
  EXPECT_EQ(test::pdfPageCount(pdf), previewPages);
  const QString first = test::pdfPageText(pdf, 1);
  EXPECT_TRUE(first.contains(kRegister));
  EXPECT_TRUE(first.contains("第1页"));
  EXPECT_TRUE(first.contains(numbers().first()));
  const QString last = test::pdfPageText(pdf, previewPages);
  EXPECT_TRUE(last.contains(QString("第%1页").arg(previewPages)));
  EXPECT_TRUE(last.contains(numbers().last()));
}

// The text of a Word document as LibreOffice Writer reads it.
QString writerText(const QString& path, const QString& folder) {
  QProcess convert;
  convert.start(QStandardPaths::findExecutable("soffice"),
                {"-env:UserInstallation=file://" + folder + "/profile", "--headless",
                 "--convert-to", "txt:Text (encoded):UTF8", "--outdir", folder, path});
  EXPECT_TRUE(convert.waitForFinished(180000) && convert.exitCode() == 0)
      << convert.readAllStandardError().toStdString();
  QFile text(folder + "/" + QFileInfo(path).completeBaseName() + ".txt");
  EXPECT_TRUE(text.open(QIODevice::ReadOnly)) << "LibreOffice wrote no text";
  return QString::fromUtf8(text.readAll());
}

// 导出数据... in each format LibreOffice opens: it reads the title row and the 360 records
// in the grid's order.
TEST_F(DemoOutput, EveryExportedFormatReadsBackWithAllItsRows) {
  struct Case {
    const char* file;
    int filter;
    const char* importFilter;  // how LibreOffice Calc is to read it; none for Writer
  };
  const Case cases[] = {
      {"设备.txt", 1, "Text - txt - csv (StarCalc):9,34,76"},
      {"设备.htm", 2, "HTML (StarCalc)"},
      {"设备.rtf", 3, "Rich Text Format (StarCalc)"},
      {"设备.xls", 4, ""},
      {"设备.csv", 5, "Text - txt - csv (StarCalc):44,34,85"},  // GB18030
      {"设备.xlsx", 8, ""},
      {"设备.docx", 6, nullptr},
  };
  const QStringList expected = numbers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = dir.file(c.file);
    prompter.expectSaveFile("", ui::FileChoice{path, c.filter});
    prompter.expectMessage("系统提示", path + "文件已生成!打开吗？", ui::Icon::Information,
                           ui::Button::No);
    window->findChild<QAction*>("DataExport")->trigger();
    ASSERT_TRUE(prompter.done());
    QStringList read;
    if (c.importFilter) {
      const QList<QStringList> rows = test::readXlsWithLibreOffice(path, c.importFilter).rows;
      ASSERT_EQ(rows.size(), 361);
      EXPECT_TRUE(rows.first().contains("设备编号"));
      const int column = rows.first().indexOf("设备编号");
      for (const QStringList& row : rows.mid(1)) read << row.value(column);
    } else {
      // Writer puts each cell of the table on a line of its own.
      const QStringList lines = writerText(path, dir.path()).split('\n');
      EXPECT_TRUE(lines.contains("设备编号"));
      for (const QString& line : lines)
        if (expected.contains(line.trimmed())) read << line.trimmed();
    }
    EXPECT_EQ(read, expected);
  }
}

}  // namespace
