/*
 * Checks how the grid offers and fills Word and Excel templates registered in usys_dotab,
 * usys_dotab1, usys_xlstab and usys_xlstab1. Set-up writes a Word template with bookmarks into a
 * temporary folder. Each test adds its template rows before opening the window, and the window
 * builds its WordTemplates and ExcelTemplates menus when it opens. Filling goes through dialogs
 * answered by whenModalShown. Each filled file is found in the fixture's openedUrls and removed at
 * tear-down. Word output is read as the paragraph texts of word/document.xml, Excel output through
 * LibreOffice.
 */
#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <pugixml.hpp>

#include "../platform/office/OfficeZip.h"
#include "GridFixture.h"
#include "grid/LegacyTemplates.h"
#include "platform/data/Connection.h"
#include "platform/office/RecordsetTable.h"
#include "support/ModalDialog.h"
#include "support/TempDir.h"
#include "support/XlsReadBack.h"

using namespace qor;
using test::GridTest;

namespace {

// The texts of the document's paragraphs that are not empty, in order.
QStringList paragraphs(const QString& path) {
  pugi::xml_document document;
  // Reads the main document part from the .docx archive.
  test::loadPart(document, path, "word/document.xml");
  QStringList texts;
  for (const pugi::xpath_node& paragraph : document.select_nodes("//w:p")) {
    QString text;
    // A paragraph's text may be split over several w:t runs; they are joined in order.
    for (const pugi::xpath_node& run : paragraph.node().select_nodes(".//w:t"))
      text += QString::fromUtf8(run.node().text().get());
    // Empty paragraphs are dropped, so only filled content is compared.
    if (!text.isEmpty()) texts << text;
  }
  return texts;
}

class GridTemplates : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    // The base set-up may skip the test; nothing more is prepared then.
    if (IsSkipped()) return;
    // The filled copies go to the test's own data folder.
    QStandardPaths::setTestModeEnabled(true);
    // The template has bookmarks 编号, 名称 and 价格; the tests map only some of them to fields.
    test::writeWordTemplate(files.file("设备卡片.docx"),
                            test::documentWithBookmarks({"编号", "名称", "价格"}));
  }
  void TearDown() override {
    // Removes the filled copies opened during the test, then switches test mode off again.
    for (const QUrl& url : openedUrls) QFile::remove(url.toLocalFile());
    QStandardPaths::setTestModeEnabled(false);
    GridTest::TearDown();
  }

  void addWordTemplate(int id, const QString& appTitle, const QString& file) {
    // Registers a Word template for table 设备 under an application title; the id links it to its
    // bookmark rows.
    dict->insertRow(
        "usys_dotab",
        {{"Tableid", id}, {"TableName", "设备"}, {"AppName", appTitle}, {"DotName", file}});
  }
  void mapBookmark(int id, const QString& field, const QString& bookmark) {
    // Maps a field to a bookmark of the template with this id.
    dict->insertRow("usys_dotab1", {{"Tableid", id}, {"Field", field}, {"BookMark", bookmark}});
  }
  void addExcelTemplate(int id, const QString& file, const QString& reportName) {
    // Registers an Excel template for 设备管理 whose data starts at row 2 of sheet1; its menu item
    // shows reportName.
    dict->insertRow("usys_xlstab", {{"Tableid", id},
                                    {"TableName", "设备"},
                                    {"AppName", "设备管理"},
                                    {"xlsFileName", file},
                                    {"Firstrow", 2},
                                    {"sheetname", "sheet1"},
                                    {"reportname", reportName}});
  }

  static QStringList captions(QMenu* menu) {
    QStringList shown;
    for (const QAction* action : menu->actions()) shown << action->text();
    return shown;
  }
  static QMenu* templateMenu(grid::TfrmDBGrid& window, const char* name) {
    // Each template command is an action carrying a submenu of the registered templates.
    return window.findChild<QAction*>(name)->menu();
  }

  test::TempDir files;
};

TEST_P(GridTemplates, PrintOffersTheTemplatesOfTheApplicationWhenItHasAny) {
  {
    auto window = open();
    QString shown;
    // Records which modal window 打印 opened and closes it so that the trigger returns.
    test::whenModalShown([&shown](QWidget& modal) {
      shown = modal.objectName();
      modal.close();
    });
    window->findChild<QAction*>("btnPrint")->trigger();
    EXPECT_EQ(shown, "GridPrintPreview") << "without templates 打印 previews at once";
    EXPECT_FALSE(window->findChild<QAction*>("WordTemplates")->isVisible());
    EXPECT_FALSE(window->findChild<QAction*>("ExcelTemplates")->isVisible());
  }
  addWordTemplate(1, "设备管理", "a.docx");
  addWordTemplate(2, "设备管理", "  ");  // no file: no item, no number
  // Blanks around the file name are trimmed; the status tip holds the same trimmed path.
  addWordTemplate(3, "设备管理", " 模板/b.docx ");
  // Registered for another application, so it is not offered.
  addWordTemplate(4, "其他应用", "c.docx");
  // An Excel template without a file is still listed, under its report name.
  addExcelTemplate(5, "", "月报");
  auto window = open();
  EXPECT_EQ(captions(templateMenu(*window, "WordTemplates")),
            (QStringList{"模板1:a.docx", "模板2:模板/b.docx"}));
  EXPECT_EQ(templateMenu(*window, "WordTemplates")->actions().at(1)->statusTip(), "模板/b.docx");
  EXPECT_EQ(captions(templateMenu(*window, "ExcelTemplates")), QStringList{"报表1:月报"});
  EXPECT_TRUE(window->findChild<QAction*>("WordTemplates")->isVisible());

  // With templates, 打印 pops up PrintMenu instead of previewing.
  window->findChild<QAction*>("btnPrint")->trigger();
  auto* printMenu = window->findChild<QMenu*>("PrintMenu");
  ASSERT_NE(printMenu, nullptr);
  EXPECT_TRUE(printMenu->isVisible());
  QStringList items;
  for (const QAction* action : printMenu->actions())
    items << (action->isSeparator() ? "|" : action->text());
  EXPECT_EQ(items, (QStringList{"表格打印", "打印设置...", "|", "Word模板", "Excel模板"}));
  printMenu->close();
}

// Each range of the print range dialog fills the template once per record, in the grid's
// order, starting from the current record (row 1, 0002) except for 全部.
TEST_P(GridTemplates, WordTemplateIsFilledWithTheRecordsOfTheChosenRange) {
  addWordTemplate(1, "设备管理", files.file("设备卡片.docx"));
  mapBookmark(1, "编号", "编号");
  mapBookmark(1, "名称", "名称");
  struct Case {
    const char* range;
    int steps;  // up-down clicks from N = 1
    QStringList numbers;
  };
  const Case cases[] = {
      {"rbCurrent", 0, {"0002"}},
      {"rbAll", 0, {"0001", "0002", "0003"}},
      {"rbCurrentN", 1, {"0002", "0003"}},
      {"rbCurrentN", 4, {"0002", "0003"}},  // stops at the last record
  };
  auto window = open();
  window->records()->setRecNo(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.range) + " " + std::to_string(c.steps));
    openedUrls.clear();
    test::whenModalShown([&c](QWidget& dialog) {
      auto* count = dialog.findChild<QSpinBox*>("edtCount");
      // N is reset to 1 before stepping, so N is 1 + steps: 2 in the third case, 5 in the fourth.
      count->setValue(1);
      count->stepBy(c.steps);
      dialog.findChild<QRadioButton*>(c.range)->click();
      dialog.findChild<QPushButton*>("btnOK")->click();
    });
    // The first Word item is template 1; the filled file shows up in openedUrls.
    templateMenu(*window, "WordTemplates")->actions().first()->trigger();
    ASSERT_EQ(openedUrls.size(), 1);
    const QString filled = openedUrls.first().toLocalFile();
    EXPECT_TRUE(filled.endsWith(".docx"));
    QStringList expected;
    for (const QString& number : c.numbers) {
      const int row = QStringList{"0001", "0002", "0003"}.indexOf(number);
      // One block per record: 编号 and 名称 come from their bookmarks, while 价格 has no mapping and
      // stays empty.
      expected << "编号:" + number + " "
               << "名称:" + QStringList{"打印机", "电脑", "电话"}[row] + " "
               << "价格:";
    }
    EXPECT_EQ(paragraphs(filled), expected);
    EXPECT_TRUE(QFile::exists(files.file("设备卡片.docx"))) << "the template stays";
  }
}

// A user whose field rights hide 名称 gets nothing written for it in either template.
TEST_P(GridTemplates, FieldTheUserMayNotReadIsNeverWritten) {
  // The logged-in user may not read 名称.
  logInWithoutReading({"名称"});
  addWordTemplate(1, "设备管理", files.file("设备卡片.docx"));
  mapBookmark(1, "编号", "编号");
  mapBookmark(1, "名称", "名称");
  const QString workbook = files.file("设备表.xlsx");
  {
    // Written from an empty query, so the workbook holds only the header row 编号, 名称, 数量, and data
    // goes from Firstrow 2 down.
    const auto empty = data::openRecordset(db(), "select 编号,名称,数量 from 设备 where 1=0");
    office::writeRecordsetWorkbook(*empty, workbook);
  }
  addExcelTemplate(2, workbook, "设备表");
  // Columns 1 to 5: a plain field, the hidden field, a product, a list containing the hidden
  // field, and a product over it.
  for (const auto& [field, column] : QList<std::pair<QString, int>>{
           {"编号", 1}, {"名称", 2}, {"数量*价格", 3}, {"编号,名称", 4}, {"数量*名称", 5}})
    dict->insertRow("usys_xlstab1", {{"Tableid", 2}, {"Field", field}, {"col", column}});
  auto window = open();

  test::whenModalShown([](QWidget& dialog) { dialog.findChild<QPushButton*>("btnOK")->click(); });
  templateMenu(*window, "WordTemplates")->actions().first()->trigger();
  ASSERT_EQ(openedUrls.size(), 1);
  EXPECT_EQ(paragraphs(openedUrls.first().toLocalFile()),
            (QStringList{"编号:0001 ", "名称:", "价格:"}));

  prompter().expectMessage("系统提示", "数据到Excel模板文件导出完成，共输出数据3条。",
                           ui::Icon::Information);
  templateMenu(*window, "ExcelTemplates")->actions().first()->trigger();
  // Every queued message was asked.
  EXPECT_TRUE(prompter().done());
  ASSERT_EQ(openedUrls.size(), 2);
  // 数量 times 价格 in whole numbers (2 · 1501; an empty 价格 counts as 0), the list without
  // the hidden field, and nothing for a product over it.
  EXPECT_EQ(test::readXlsWithLibreOffice(openedUrls.last().toLocalFile()).rows,
            (QList<QStringList>{{"编号", "名称", "数量", ""},
                                {"0001", "", "3002", "0001"},
                                {"0002", "", "0", "0002"},
                                {"0003", "", "80", "0003"}}));
}

// An Office 97-2003 template is converted by LibreOffice once and then filled like any.
TEST_P(GridTemplates, WordTemplateOfWord97IsConvertedOnceAndFilled) {
  QProcess convert;
  // LibreOffice converts the template to a .doc beside it, using a user profile inside the
  // temporary folder; the wait allows up to 180000 ms.
  convert.start(QStandardPaths::findExecutable("soffice"),
                {"-env:UserInstallation=file://" + files.file("profile"), "--headless",
                 "--convert-to", "doc", "--outdir", files.path(), files.file("设备卡片.docx")});
  ASSERT_TRUE(convert.waitForFinished(180000) && convert.exitCode() == 0);
  addWordTemplate(1, "设备管理", files.file("设备卡片.doc"));
  mapBookmark(1, "编号", "编号");
  auto window = open();
  // Fills twice from the same .doc template.
  for (int fill = 0; fill < 2; ++fill) {
    test::whenModalShown([](QWidget& dialog) { dialog.findChild<QPushButton*>("btnOK")->click(); });
    templateMenu(*window, "WordTemplates")->actions().first()->trigger();
  }
  ASSERT_EQ(openedUrls.size(), 2);
  for (const QUrl& filled : openedUrls)
    EXPECT_TRUE(paragraphs(filled.toLocalFile()).contains("编号:0001 "));
  // Asking again for the fillable form gives the converted .docx, a file apart from the original
  // 设备卡片.docx.
  const QString converted = grid::fillableTemplate(files.file("设备卡片.doc"), "docx");
  EXPECT_TRUE(converted.endsWith("设备卡片.docx"));
  EXPECT_NE(converted, files.file("设备卡片.docx"));
  EXPECT_LT(QFileInfo(converted).lastModified(),
            QFileInfo(openedUrls.last().toLocalFile()).lastModified())
      << "converted for the first fill, not again";
}

TEST_P(GridTemplates, TemplatesThatCannotBeFilledAreReported) {
  // A Word template whose file does not exist; the warning names its path.
  addWordTemplate(1, "设备管理", files.file("无此模板.docx"));
  mapBookmark(1, "编号", "编号");
  // An Excel template whose file is missing.
  addExcelTemplate(2, files.file("无此模板.xlsx"), "设备表");
  dict->insertRow("usys_xlstab1", {{"Tableid", 2}, {"Field", "编号"}, {"col", 1}});
  // An existing file with no field-to-column rows in usys_xlstab1.
  addExcelTemplate(3, files.file("设备卡片.docx"), "无对应");
  auto window = open();

  test::whenModalShown([](QWidget& dialog) { dialog.findChild<QPushButton*>("btnOK")->click(); });
  prompter().expectMessage("系统提示", "Word模板文件没找到: " + files.file("无此模板.docx"),
                           ui::Icon::Warning);
  templateMenu(*window, "WordTemplates")->actions().first()->trigger();
  prompter()
      .expectMessage("系统提示", "未指定模板文件或模板文件没找到!", ui::Icon::Warning)
      .expectMessage("系统提示", "没定义数据库表字段与Excel模板之间对应关系!", ui::Icon::Warning);
  // Triggered in menu order, template 2 then 3, the order in which the messages are queued.
  for (QAction* item : templateMenu(*window, "ExcelTemplates")->actions()) item->trigger();
  EXPECT_TRUE(prompter().done());
  // No template produced a file.
  EXPECT_TRUE(openedUrls.isEmpty());
}

// Each test runs once per library kind, named through libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, GridTemplates, test::kLibraryKinds, test::libraryKindName);

}  // namespace
