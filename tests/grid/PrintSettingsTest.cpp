#include <gtest/gtest.h>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "grid/RtfText.h"
#include "grid/windows/TfrmPrintSet.h"
#include "support/Child.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace qor;
using grid::TfrmPrintSet;
using test::child;
using ui::GridPrintTexts;

namespace {

GridPrintTexts sampleTexts() {
  GridPrintTexts texts;
  texts.header = {"单位", "设备清单", "打印日期"};
  texts.footer = {"", "第&[page]页", ""};
  texts.headerFont = QFont("Noto Sans CJK SC", 12);
  texts.footerFont = QFont("Noto Sans CJK SC", 9);
  texts.beforeGrid = "<p>开始</p>";
  return texts;
}

class PrintSettings : public ::testing::Test {
 protected:
  grid::FontPicker picker(std::optional<QFont> answer) {
    return [this, answer](const QFont& current, QWidget*) {
      offered = current;
      return answer;
    };
  }
  QString text(const TfrmPrintSet& dialog, const char* box) {
    return child<QPlainTextEdit>(dialog, box)->toPlainText();
  }

  test::ScriptedPrompter prompter;
  test::TempDir folder;
  QFont offered;
};

TEST_F(PrintSettings, ShowsThePrintersTextsAndHandsBackTheEditedOnes) {
  TfrmPrintSet dialog(sampleTexts(), prompter, picker(std::nullopt));
  EXPECT_EQ(dialog.windowTitle(), "表格打印设置");
  EXPECT_EQ(text(dialog, "memHeaderCentre"), "设备清单");
  EXPECT_EQ(text(dialog, "memFooterCentre"), "第&[page]页");
  child<QPlainTextEdit>(dialog, "memFooterRight")->setPlainText("共计");
  child<QPushButton>(dialog, "btnOK")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const GridPrintTexts texts = dialog.texts();
  EXPECT_EQ(texts.header.left, "单位");
  EXPECT_EQ(texts.footer.right, "共计");
  EXPECT_EQ(texts.headerFont.pointSize(), 12);
  EXPECT_TRUE(texts.beforeGrid.contains("开始"));
}

TEST_F(PrintSettings, APageNumberGoesIntoTheBoxBeingEdited) {
  TfrmPrintSet dialog(sampleTexts(), prompter, picker(std::nullopt));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* right = child<QPlainTextEdit>(dialog, "memHeaderRight");
  right->setFocus();
  right->moveCursor(QTextCursor::End);
  child<QPushButton>(dialog, "btnPageNo")->click();
  EXPECT_EQ(right->toPlainText(), "打印日期&[page]");
  EXPECT_EQ(text(dialog, "memHeaderLeft"), "单位");
}

TEST_F(PrintSettings, AFontPanelTakesTheChosenFontAndKeepsItsOwnOnCancel) {
  QFont bold("Noto Sans CJK SC", 14);
  bold.setBold(true);
  TfrmPrintSet chosen(sampleTexts(), prompter, picker(bold));
  child<QPushButton>(chosen, "pnlHeaderFont")->click();
  EXPECT_EQ(offered.pointSize(), 12);
  EXPECT_TRUE(chosen.texts().headerFont.bold());
  EXPECT_EQ(chosen.texts().footerFont.pointSize(), 9);

  TfrmPrintSet cancelled(sampleTexts(), prompter, picker(std::nullopt));
  child<QPushButton>(cancelled, "pnlFooterFont")->click();
  EXPECT_EQ(offered.pointSize(), 9);
  EXPECT_EQ(cancelled.texts().footerFont.pointSize(), 9);
}

TEST_F(PrintSettings, AnRtfFileIsInsertedAsTextOnTheEndTab) {
  const QString file = folder.file("结尾.rtf");
  QFile rtf(file);
  ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
  rtf.write(
      "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0 \\'cb\\'ce\\'cc\\'e5;}}"
      "\\f0\\fs20 \\'d6\\'c6\\'b1\\'ed\\par Page\\tab 1}");
  rtf.close();
  prompter.expectOpenFile("插入文件", ui::FileChoice{file, 1});
  TfrmPrintSet dialog(sampleTexts(), prompter, picker(std::nullopt));
  auto* pages = child<QTabWidget>(dialog, "PageControl1");
  EXPECT_TRUE(child<QPushButton>(dialog, "btnInsertFile")->isHidden());
  pages->setCurrentIndex(3);
  EXPECT_FALSE(child<QPushButton>(dialog, "btnInsertFile")->isHidden());
  child<QPushButton>(dialog, "btnInsertFile")->click();
  EXPECT_EQ(prompter.asked().last().text, "RTF格式(*.rtf)|*.rtf|文本文件(*.txt)|*.txt");
  EXPECT_EQ(child<QTextEdit>(dialog, "reAfterGrid")->toPlainText(), "制表\nPage\t1");
  EXPECT_EQ(child<QTextEdit>(dialog, "reBeforeGrid")->toPlainText(), "开始");
}

TEST_F(PrintSettings, AFileThatCannotBeReadIsReportedAndInsertsNothing) {
  const QString file = folder.file("不存在.txt");
  prompter.expectOpenFile("插入文件", ui::FileChoice{file, 2});
  prompter.expectMessage("表格打印设置", "无法读取文件: " + file, ui::Icon::Error);
  TfrmPrintSet dialog(sampleTexts(), prompter, picker(std::nullopt));
  child<QTabWidget>(dialog, "PageControl1")->setCurrentIndex(3);
  child<QPushButton>(dialog, "btnInsertFile")->click();
  EXPECT_EQ(child<QTextEdit>(dialog, "reAfterGrid")->toPlainText(), "");
}

TEST(RtfText, KeepsTheTextAndLeavesOutTablesAndFormatting) {
  const struct {
    const char* rtf;
    QString text;
  } cases[] = {
      {"{\\rtf1 plain}", "plain"},
      {"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator x;}\\b bold\\b0 \\par end}",
       "bold\nend"},
      {"{\\rtf1 \\'c9\\'e8\\'b1\\'b8}", "设备"},
      {"{\\rtf1\\uc1 \\u35774?\\u22791?}", "设备"},
      {"{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
      {"{\\rtf1 line\\line next}", "line\nnext"},
  };
  for (const auto& c : cases) EXPECT_EQ(grid::rtfPlainText(c.rtf), c.text) << c.rtf;
}

}  // namespace
