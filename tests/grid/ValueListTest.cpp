/*
 * Covers TfrmBrowseFieldList, which after loadValues lists the distinct values of one column of a
 * table, optionally under a condition with named parameters. The entry taken with OK or a
 * double-click is answered through chosenValue. Its title is 选择: followed by the caption passed
 * last. A cancelled dialog or an empty list answers an empty string, and a failing query is
 * reported under that title while the list stays empty.
 */
#include <QListWidget>
#include <QPushButton>

#include "grid/windows/TfrmBrowseFieldList.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"

using namespace qor;
using grid::TfrmBrowseFieldList;
using grid::ValueSource;
using test::child;

namespace {

class ValueList : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("设备", {{"名称", "varchar(20)"}, {"部门", "varchar(20)"}},
                      {{"打印机", "财务科"}, {"电脑", "后勤科"}, {"打印机", "后勤科"}});
    dict->createTable("空表", {{"名称", "varchar(20)"}});
  }
  QStringList entries(TfrmBrowseFieldList& dialog) {
    QStringList texts;
    auto* list = child<QListWidget>(dialog, "ListBox1");
    for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
  }
};

TEST_P(ValueList, ListsTheDistinctValuesUnderTheConditionAndTakesTheSelectedOne) {
  TfrmBrowseFieldList dialog(
      db(), prompter(), ValueSource{"设备", "名称", "部门 = :HostDept", {{"HostDept", "后勤科"}}},
      "设备名称");
  dialog.loadValues();
  EXPECT_EQ(dialog.windowTitle(), "选择:设备名称");
  QStringList values = entries(dialog);
  // The order of the listed values is not fixed, so they are sorted before comparing.
  values.sort();
  EXPECT_EQ(values, (QStringList{"打印机", "电脑"}));
  auto* list = child<QListWidget>(dialog, "ListBox1");
  // The first entry starts out selected.
  EXPECT_EQ(list->currentRow(), 0);
  list->setCurrentRow(1);
  child<QPushButton>(dialog, "btnOK")->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.chosenValue(), list->item(1)->text());
}

TEST_P(ValueList, WithoutAConditionEveryDistinctValueIsListed) {
  TfrmBrowseFieldList dialog(db(), prompter(), ValueSource{"设备", "部门", {}, {}}, "部门");
  dialog.loadValues();
  QStringList values = entries(dialog);
  values.sort();
  EXPECT_EQ(values, (QStringList{"后勤科", "财务科"}));
}

TEST_P(ValueList, ADoubleClickTakesTheEntryAndCancelAnswersNothing) {
  TfrmBrowseFieldList picked(db(), prompter(), ValueSource{"设备", "部门", {}, {}}, "部门");
  picked.loadValues();
  auto* list = child<QListWidget>(picked, "ListBox1");
  const QString second = list->item(1)->text();
  // The signal is emitted directly, and the double-click alone sets the answer, without OK.
  emit list->itemDoubleClicked(list->item(1));
  EXPECT_EQ(picked.chosenValue(), second);

  TfrmBrowseFieldList cancelled(db(), prompter(), ValueSource{"设备", "部门", {}, {}}, "部门");
  cancelled.loadValues();
  child<QPushButton>(cancelled, "btnCancel")->click();
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  EXPECT_EQ(cancelled.chosenValue(), "");
}

TEST_P(ValueList, AnEmptyTableGivesAnEmptyListAndAnEmptyAnswer) {
  TfrmBrowseFieldList dialog(db(), prompter(), ValueSource{"空表", "名称", {}, {}}, "名称");
  dialog.loadValues();
  EXPECT_EQ(child<QListWidget>(dialog, "ListBox1")->count(), 0);
  // OK on an empty list answers an empty string.
  child<QPushButton>(dialog, "btnOK")->click();
  EXPECT_EQ(dialog.chosenValue(), "");
}

TEST_P(ValueList, AFailingQueryIsShownAndLeavesTheListEmpty) {
  // The expectation is queued before the dialog exists, because loading reports the error under
  // the dialog's title.
  prompter().expectMessage("选择:名称", "操作未能完成：数据库报告了错误。", ui::Icon::Error);
  TfrmBrowseFieldList dialog(db(), prompter(), ValueSource{"没有的表", "名称", {}, {}}, "名称");
  dialog.loadValues();
  EXPECT_EQ(child<QListWidget>(dialog, "ListBox1")->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ValueList, test::kLibraryKinds, test::libraryKindName);

}  // namespace
