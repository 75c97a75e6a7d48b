/*
 * Tests TfrmCode, the code-table maintenance window for the application "设备管理". In the dictionary
 * built by SetUp, two of its fields take their codes from "部门表", which holds two rows, and a third
 * names no table. open() builds the window and calls FormActivate, which builds the pages. The
 * status bar label shows the record count of the page in front, and the tests drive the navigator
 * buttons and toolbar actions by object name while the scripted prompter answers the window's
 * questions.
 */
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "definition/windows/TfrmCode.h"
#include "platform/data/Recordset.h"
#include "platform/ui/TfrmPreviewDbGrid.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"
#include "support/ModalDialog.h"
#include "support/XlsReadBack.h"

using namespace qor;
using definition::TfrmCode;
using test::child;
using ui::Button;
using ui::Icon;

namespace {

const QString kPrompt = "系统提示";

class CodeTableWindow : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("部门表", {{"编码", "varchar(4) PRIMARY KEY"}, {"名称", "varchar(20)"}},
                      {{"01", "财务科"}, {"02", "后勤科"}});
    dict->addField("设备管理", "部门", {{"FromTable", "部门表"}, {"IsDefine", 0}});
    // The spaces around the table name must still give a page, since the first test expects two
    // pages.
    dict->addField("设备管理", "使用部门", {{"FromTable", " 部门表 "}, {"IsDefine", 0}});
    // A field with an empty FromTable gives no page.
    dict->addField("设备管理", "名称", {{"FromTable", ""}});
  }

  std::unique_ptr<TfrmCode> open() {
    auto window = std::make_unique<TfrmCode>(db(), prompter(), "设备管理");
    window->FormActivate();
    return window;
  }

  static QString recordCount(TfrmCode& window) {
    return child<QStatusBar>(window, "StatusBar1")->findChild<QLabel*>()->text();
  }
};

TEST_P(CodeTableWindow, TwoFieldsOnOneTableGiveTwoPagesThatSeeEachOthersChanges) {
  auto window = open();
  EXPECT_EQ(window->windowTitle(), "设备管理-代码表维护");
  auto* pages = child<QTabWidget>(*window, "PageControl1");
  ASSERT_EQ(pages->count(), 2);
  EXPECT_EQ(pages->tabText(0), "部门");
  EXPECT_EQ(pages->tabText(1), "使用部门");
  EXPECT_EQ(recordCount(*window), "2");

  // A row posted on the first page raises its count from 2 to 3. The second page also reads 3
  // records, because both pages show the same table.
  child<QToolButton>(*window, "nbInsert")->click();
  data::Recordset& first = *window->currentRecords();
  first.setValue("编码", "03");
  first.setValue("名称", "办公室");
  child<QToolButton>(*window, "nbPost")->click();
  EXPECT_EQ(recordCount(*window), "3");

  pages->setCurrentIndex(1);
  EXPECT_EQ(window->currentRecords()->recordCount(), 3);
  EXPECT_EQ(recordCount(*window), "3");
}

// Answering No must leave both rows; answering Yes deletes one and the status bar drops to "1".
TEST_P(CodeTableWindow, DeletingARowAsksFirst) {
  auto window = open();
  prompter()
      .expectMessage(kPrompt, "确定要删除这条数据吗?", Icon::Question, Button::No)
      .offering(Button::Yes | Button::No);
  child<QToolButton>(*window, "nbDelete")->click();
  EXPECT_EQ(db().scalar("select count(*) from 部门表").toInt(), 2);
  prompter().expectMessage(kPrompt, "确定要删除这条数据吗?", Icon::Question, Button::Yes);
  child<QToolButton>(*window, "nbDelete")->click();
  EXPECT_EQ(db().scalar("select count(*) from 部门表").toInt(), 1);
  EXPECT_EQ(recordCount(*window), "1");
}

// The failing table is named in a warning and stops the building. The field "类别", added after it
// on the good table, gets no page, which leaves one.
TEST_P(CodeTableWindow, ATableThatCannotBeOpenedStopsTheBuildingAndIsShown) {
  db().exec("update usys_dict set FromTable='无此表' where EField='使用部门'");
  dict->addField("设备管理", "类别", {{"FromTable", "部门表"}});
  prompter().expectMessage(kPrompt, "打开数据表无此表错误!", Icon::Warning);
  auto window = open();
  EXPECT_EQ(child<QTabWidget>(*window, "PageControl1")->count(), 1);
}

TEST_P(CodeTableWindow, ExcelSavesThePageInFrontAsAWorkbookOfTextCells) {
  auto window = open();
  const QString path = library->folder() + "/部门.xlsx";
  prompter()
      .expectMessage(kPrompt, "确定要保存数据到Excel吗?", Icon::Question, Button::Yes)
      .offering(Button::Yes | Button::No);
  // The save dialog is answered with the target path, so the workbook can be read back with
  // LibreOffice.
  prompter().expectSaveFile("", ui::FileChoice{path, 1});
  window->findChild<QAction*>("btnExcel")->trigger();
  // Field names, not captions, over the records; the codes stay texts with their zeros.
  EXPECT_EQ(test::readXlsWithLibreOffice(path).rows,
            (QList<QStringList>{{"编码", "名称"}, {"01", "财务科"}, {"02", "后勤科"}}));
}

TEST_P(CodeTableWindow, PrintPreviewsThePageInFrontAsAReport) {
  auto window = open();
  child<QTabWidget>(*window, "PageControl1")->setCurrentIndex(1);
  // The preview opens modally, so the handler is set before the action fires; it waits for one
  // page and then closes the preview.
  test::whenModalShown([](QWidget& modal) {
    auto& preview = dynamic_cast<ui::TfrmPreviewDbGrid&>(modal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.pageCount() == 1; }));
    preview.findChild<QToolButton*>("CloseBtn")->click();
  });
  window->findChild<QAction*>("btnPrint")->trigger();
}

INSTANTIATE_TEST_SUITE_P(Engines, CodeTableWindow, test::kLibraryKinds, test::libraryKindName);

}  // namespace
