/*
 * Checks how the grid window lays out an application on the SQLite library: which fields get
 * columns, the master-detail tab, Enter key movement, fonts read from and written to the
 * application's Grid section of the settings, print header and footer texts, and the report for a
 * table that cannot be opened. Commands that open a modal dialog block until it closes, so
 * answerNextDialog queues its work on a zero-delay timer that fires inside the dialog's event
 * loop, fills named boxes and presses a named button.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "GridFixture.h"
#include "platform/ui/GridPrintTexts.h"
#include "support/Child.h"

using namespace qor;
using test::GridTest;

namespace {

class GridLayout : public GridTest {};

TEST_P(GridLayout, AutoNumbersAndAttachmentExtensionsGetNoColumn) {
  // Of the two kzm fields only 照片kzm, whose 照片 field exists, loses its column; the identity 序号
  // gets none either.
  dict->createTable("文档", {{"序号", "int IDENTITY(1,1) PRIMARY KEY"},
                             {"名称", "varchar(20)"},
                             {"照片", "image"},
                             {"照片kzm", "varchar(10)"},
                             {"附件kzm", "varchar(10)"}});
  dict->addApplication("文档管理", "文档");
  auto window = open({}, "文档管理", "文档");
  EXPECT_EQ(titles(*window), (QStringList{"名称", "照片", "附件kzm"}));
  EXPECT_EQ(window->findChild<QLabel*>("lblRemark")->text(),
            "(双击可查看文档内容)(\"附件\"双击打开!)  ");
}

TEST_P(GridLayout, DetailTabFollowsTheCurrentRecord) {
  // Master rows 0001, 0002 and 0003 have 2, 1 and 0 detail rows, since 0'03 matches none of them;
  // the test steps through the masters and checks those counts.
  dict->createTable("维修", {{"编号", "varchar(10)"}, {"内容", "varchar(20)"}},
                    {{"0001", "换墨盒"}, {"0001", "清洁"}, {"0002", "重装"}, {"0'03", "其他"}});
  // MField1 and DField1 link the master's 编号 to the detail's 编号 for the first detail tab.
  dict->insertRow("usys_mastdetail", {{"ID", appId},
                                      {"DetailId", 1},
                                      {"DetailTitle", "维修记录"},
                                      {"SecondTable", "维修"},
                                      {"MField1", "编号"},
                                      {"DField1", "编号"}});
  auto window = open();
  auto* tabs = window->findChild<QTabWidget*>("PageControl1");
  ASSERT_TRUE(tabs->isVisible());
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), "维修记录");
  auto* details = window->findChild<ui::DataGrid*>("DetailGrid1");
  EXPECT_EQ(details->model()->rowCount(), 2);
  window->records()->next();
  EXPECT_EQ(details->model()->rowCount(), 1);
  window->records()->next();
  EXPECT_EQ(details->model()->rowCount(), 0);
}

TEST_P(GridLayout, WithoutDetailRowsThePanelStaysHidden) {
  EXPECT_FALSE(open()->findChild<QTabWidget*>("PageControl1")->isVisible());
}

TEST_P(GridLayout, EnterMovesToTheNextColumnThenTheNextRecordOrStraightDown) {
  // FieldList leaves only 编号 and 名称 in the grid, so Enter on 名称 has no further column and moves to
  // the next record's 编号.
  library->settings().writeString("设备管理", "FieldList", "编号,名称");
  auto window = open();
  ui::DataGrid& grid = *window->grid();
  const int code = columnOf(*window, "编号");
  const int name = columnOf(*window, "名称");
  grid.setCurrentIndex(grid.model()->index(0, code));
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, name));
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(1, code));

  // With the option unticked, Enter moves straight down: from row 1 to row 2 in the same column.
  window->findChild<QAction*>("mnuEnter")->trigger();  // unticked
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, code));
}

TEST_P(GridLayout, FontsComeFromTheApplicationsGridSection) {
  settings::IniFile& ini = library->settings();
  // The style words 加粗 and 倾斜 set bold and italic on the cell font; the header takes only
  // TitleFontSize, not that style.
  ini.writeInteger("设备管理Grid", "FontSize", 12);
  ini.writeString("设备管理Grid", "FontStyle", "加粗 倾斜");
  ini.writeInteger("设备管理Grid", "TitleFontSize", 14);
  auto window = open();
  const QFont cells = window->grid()->font();
  EXPECT_EQ(cells.pointSize(), 12);
  EXPECT_TRUE(cells.bold());
  EXPECT_TRUE(cells.italic());
  const QFont titles = window->grid()->horizontalHeader()->font();
  EXPECT_EQ(titles.pointSize(), 14);
  EXPECT_FALSE(titles.bold());
}

// Answers the next modal dialog: types into its line or text boxes, then presses a button.
void answerNextDialog(QList<QPair<const char*, QString>> boxes, const char* button) {
  // The lambda's ASSERT_NE only returns from the lambda, so a missing dialog leaves the blocked
  // command waiting.
  QTimer::singleShot(0, [boxes, button] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    for (const auto& [name, text] : boxes) {
      // A name that is no QLineEdit must belong to a QPlainTextEdit.
      if (auto* line = dialog->findChild<QLineEdit*>(name))
        line->setText(text);
      else
        test::child<QPlainTextEdit>(*dialog, name)->setPlainText(text);
    }
    test::child<QPushButton>(*dialog, button)->click();
  });
}

TEST_P(GridLayout, FontCommandsWriteTheChosenFontAndApplyIt) {
  auto window = open();
  answerNextDialog({{"edtFontSize", "16"}, {"edtFontStyle", "加粗"}}, "btnOK");
  window->findChild<QAction*>("TitleFont")->trigger();
  EXPECT_EQ(library->settings().readString("设备管理Grid", "TitleFontSize"), "16");
  EXPECT_EQ(window->grid()->horizontalHeader()->font().pointSize(), 16);
  EXPECT_TRUE(window->grid()->horizontalHeader()->font().bold());
  // The cell font stays at 8 points, so the title font command changes only the header.
  EXPECT_EQ(window->grid()->font().pointSize(), 8);

  // Cancel writes no key and leaves the cell font unchanged.
  answerNextDialog({{"edtFontSize", "20"}}, "btnCancel");
  window->findChild<QAction*>("ContentFont")->trigger();
  EXPECT_FALSE(library->settings().hasKey("设备管理Grid", "FontSize"));
  EXPECT_EQ(window->grid()->font().pointSize(), 8);
}

TEST_P(GridLayout, PrintTextsStartAsTheCaptionAboveAndThePageNumberBelowAndAreEditable) {
  library->settings().writeInteger("设备管理Grid", "TitleFontSize", 10);
  auto window = open();
  EXPECT_EQ(window->printTexts().header.centre, "设备管理");
  // With TitleFontSize 10 the print header font comes out at 14 points.
  EXPECT_EQ(window->printTexts().headerFont.pointSize(), 14);
  EXPECT_EQ(window->printTexts().footer.centre, "第&[page]页");

  // HCenterText in the shared Grid section replaces the caption for a newly opened window; editing
  // the footer through PrintSet leaves that header text as set.
  library->settings().writeString("Grid", "HCenterText", "设备清单");
  window = open();
  EXPECT_EQ(window->printTexts().header.centre, "设备清单");
  answerNextDialog({{"memFooterCentre", "-&[page]-"}}, "btnOK");
  window->findChild<QAction*>("PrintSet")->trigger();
  EXPECT_EQ(window->printTexts().footer.centre, "-&[page]-");
  EXPECT_EQ(window->printTexts().header.centre, "设备清单");
}

TEST_P(GridLayout, TableThatCannotBeOpenedIsReported) {
  // Scripted before open because the warning comes while showApplication loads; the window then
  // has no recordset.
  prompter().expectMessage("系统提示", "打开数据表不存在的表错误!", ui::Icon::Warning);
  auto window = open({}, "设备管理", "不存在的表");
  EXPECT_EQ(window->records(), nullptr);
}

// These layout tests run on the SQLite library only.
INSTANTIATE_TEST_SUITE_P(Engines, GridLayout, test::kSqliteLibrary, test::libraryKindName);

}  // namespace
