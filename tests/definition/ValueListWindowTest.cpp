/*
 * Tests the value-list maintenance window for one application's dictionary, once per library
 * engine. SetUp adds fields to two applications. open() builds the window and calls FormActivate
 * before the window is used. memo() reaches a page's text box by its tab index. The tests check
 * which fields get a page, that OK writes every page back as CRLF-separated values while Cancel
 * writes nothing, and that a database error during save is shown and leaves the dialog not
 * accepted.
 */
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/dictionary/FieldDescriptionServices.h"
#include "definition/windows/TfrmCode1.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"

using namespace qor;
using definition::TfrmCode1;
using test::child;

namespace {

class ValueListWindow : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    // When the fixture has skipped this engine, SetUp returns before any dictionary writes.
    if (IsSkipped()) return;
    // The caption is stored with spaces around it, but the page tab must show it trimmed as 状况.
    dict->addField("O'Neil设备", "使用状况",
                   {{"Type", "字符"}, {"Cfield", " 状况 "}, {"Range", "在用\r\n报废"}});
    dict->addField("O'Neil设备", "名称", {{"Type", "字符"}});
    dict->addField("O'Neil设备", "部门",
                   {{"Cfield", "部门名称"}});  // a detail table's row: no type
    dict->addField("O'Neil设备", "类别", {{"Type", "字符"}, {"Range", "A"}});
    // The same field name in a second application lets the save test show that another
    // application's list is left alone.
    dict->addField("其他", "类别", {{"Type", "字符"}, {"Range", "不变"}});
  }

  std::unique_ptr<TfrmCode1> open() {
    auto window = std::make_unique<TfrmCode1>(db(), prompter(), "O'Neil设备");
    window->FormActivate();
    return window;
  }

  static QPlainTextEdit* memo(TfrmCode1& window, int page) {
    return qobject_cast<QPlainTextEdit*>(child<QTabWidget>(window, "PageControl1")->widget(page));
  }
};

TEST_P(ValueListWindow, ShowsOnePagePerFieldWithAListOrWithoutAType) {
  auto window = open();
  EXPECT_EQ(window->windowTitle(), "O'Neil设备-数据列表维护");
  auto* pages = child<QTabWidget>(*window, "PageControl1");
  QStringList captions;
  for (int i = 0; i < pages->count(); ++i) captions << pages->tabText(i);
  // 名称 has a type but no list, so it gets no page. The expected order matches the order in which
  // the fields were added.
  EXPECT_EQ(captions, (QStringList{"状况", "部门名称", "类别"}));
  // The stored CRLF separators come back as plain newlines in the memo.
  EXPECT_EQ(memo(*window, 0)->toPlainText(), "在用\n报废");
}

TEST_P(ValueListWindow, ConfirmStoresEveryPageWithWindowsLineBreaksAndCancelNothing) {
  // This window is cancelled after page 2, 类别, is edited, so 类别's stored list must still read A.
  auto cancelled = open();
  memo(*cancelled, 2)->setPlainText("丢弃");
  child<QPushButton>(*cancelled, "btnCancel")->click();
  EXPECT_EQ(core::GetValueList(db(), "O'Neil设备", "类别"), "A");

  auto window = open();
  memo(*window, 0)->setPlainText("在用\n报废\n维修");
  memo(*window, 1)->setPlainText("财务科");
  child<QPushButton>(*window, "btnOK")->click();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // The newlines typed into the memo are stored as CRLF.
  EXPECT_EQ(core::GetValueList(db(), "O'Neil设备", "使用状况"), "在用\r\n报废\r\n维修");
  EXPECT_EQ(core::GetValueList(db(), "O'Neil设备", "部门"), "财务科");
  EXPECT_EQ(core::GetValueList(db(), "其他", "类别"), "不变");
}

TEST_P(ValueListWindow, AFailedSaveIsShownAndKeepsTheWindowOpen) {
  auto window = open();
  // Dropping the dictionary table makes the save fail. The prompter must then get the error titled
  // with the window's caption.
  db().exec("drop table usys_dict");
  prompter().expectMessage("O'Neil设备-数据列表维护", "操作未能完成：数据库报告了错误。",
                           ui::Icon::Error);
  child<QPushButton>(*window, "btnOK")->click();
  EXPECT_NE(window->result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Engines, ValueListWindow, test::kLibraryKinds, test::libraryKindName);

}  // namespace
