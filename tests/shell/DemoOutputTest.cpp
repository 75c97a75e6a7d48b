// The grid window's printing, export and Word templates on the demo library's register, each
// file read back by programs nobody here wrote: LibreOffice for the exports and the filled
// templates, poppler for the PDF.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "../platform/office/OfficeZip.h"
#include "DemoRegisterFixture.h"
#include "definition/windows/TfrmTemplate.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridPrintPreview.h"
#include "support/Child.h"
#include "support/FileContents.h"
#include "support/FormInput.h"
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

// The filled copies of Word templates go to the per-user folder of Qt's test mode.
class DemoWordTemplate : public test::DemoRegisterTest {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    DemoRegisterTest::SetUp();
  }
  void TearDown() override {
    for (const QUrl& url : openedUrls) QFile::remove(url.toLocalFile());
    QStandardPaths::setTestModeEnabled(false);
  }

  // 模板定义 as admin uses it: 设备管理 chosen in the tree, a template added and given its
  // file, its fields mapped to bookmarks of their own names, and 单价's bookmark typed over.
  void defineTemplate(const QString& file, const QString& priceBookmark) {
    definition::TfrmTemplate definition(context);
    ASSERT_TRUE(definition.FormCreate());
    definition.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&definition));
    auto* tree = test::child<QTreeWidget>(definition, "TreeView1");
    const auto nodes = tree->findItems(kRegister, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(nodes.size(), 1);
    test::doubleClickCell(*tree, tree->visualItemRect(nodes.first()).center());
    test::clickButton(definition, "btnAdd");
    prompter.expectOpenFile("", ui::FileChoice{file, 1});
    test::clickButton(definition, "btnSelect");
    test::clickButton(definition, "btnProperty");
    ASSERT_TRUE(prompter.done());

    data::Recordset& mappings = *definition.mappings();
    const int price = [&] {
      for (int row = 0; row < mappings.recordCount(); ++row)
        if (mappings.valueAt(row, mappings.fieldIndex("Field")).toString() == "单价") return row;
      return -1;
    }();
    ASSERT_GE(price, 0) << "单价 is not mapped";
    auto* grid = test::child<ui::DataGrid>(definition, "DBGrid2");
    const QPoint cell = grid->visualRect(grid->model()->index(price, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    test::doubleClickCell(*grid, cell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor on 单价's bookmark";
    test::typeOver(editor, priceBookmark);
    QTest::keyClick(editor, Qt::Key_Return);
    test::clickButton(definition, "btnReturn");
    definition.close();
  }
};

// A Word template defined in 模板定义 and chosen from 打印 is filled with the current record,
// which LibreOffice Writer reads back from the copy opened; the template stays as written.
TEST_F(DemoWordTemplate, DefinedInTheTemplateWindowItFillsTheCurrentRecord) {
  QDir(dir.path()).mkpath("模板");
  const QString file = dir.file("模板/设备卡片.docx");
  test::writeWordTemplate(file, test::documentWithBookmarks({"设备编号", "设备名称", "价格"}));
  const QByteArray written = test::readFile(file);
  defineTemplate(file, "价格");
  if (HasFatalFailure()) return;

  openRegister();
  ui::DataGrid& grid = *window->grid();
  const int row = 4;
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                    grid.visualRect(grid.model()->index(row, 1)).center());
  const data::Recordset& records = *window->records();
  ASSERT_EQ(records.recNo(), row + 1);
  const auto value = [&](const char* field) {
    return records.valueAt(row, records.fieldIndex(field)).toString();
  };

  QToolBar* tools = test::child<QToolBar>(*window, "ToolBar2");
  QTest::mouseClick(tools->widgetForAction(window->findChild<QAction*>("btnPrint")),
                    Qt::LeftButton);
  auto* printMenu = test::child<QMenu>(*window, "PrintMenu");
  ASSERT_TRUE(printMenu->isVisible());
  QAction* wordItem = window->findChild<QAction*>("WordTemplates");
  QTest::mouseClick(printMenu, Qt::LeftButton, {}, printMenu->actionGeometry(wordItem).center());
  QMenu* templates = wordItem->menu();
  ASSERT_TRUE(QTest::qWaitFor([&] { return templates->isVisible(); }));
  ASSERT_EQ(templates->actions().size(), 1);
  EXPECT_EQ(templates->actions().first()->text(), "模板1:模板/设备卡片.docx");
  test::whenModalShown([](QWidget& range) {
    test::child<QRadioButton>(range, "rbCurrent")->click();
    test::child<QPushButton>(range, "btnOK")->click();
  });
  QTest::mouseClick(templates, Qt::LeftButton, {},
                    templates->actionGeometry(templates->actions().first()).center());
  ASSERT_EQ(openedUrls.size(), 1);

  QStringList lines;
  for (const QString& line :
       writerText(openedUrls.first().toLocalFile(), dir.path()).split('\n', Qt::SkipEmptyParts))
    lines << line.trimmed();
  EXPECT_EQ(lines, (QStringList{"设备编号:" + value("设备编号"), "设备名称:" + value("设备名称"),
                                "价格:" + value("单价")}));
  EXPECT_EQ(test::readFile(file), written) << "the template was changed";
}

}  // namespace
