/*
 * Drives the custom-view dialog TfrmGridField through its named widgets and checks what it writes
 * to an IniFile, under the section kTitle, in a temporary directory. Each test builds the window
 * through open(), which passes a fixed source field list, a function that turns a field name into
 * its caption, and whether the calculated page is shown. Tests that need stored state write it to
 * the settings before open(). After btnOK or btnCancel they read it back through read(). The
 * ScriptedPrompter checks each message the window shows.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "definition/windows/TfrmGridField.h"
#include "platform/data/FieldKind.h"
#include "platform/settings/IniFile.h"
#include "support/Child.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace qor;
using data::FieldKind;
using definition::CalculatedPage;
using definition::SourceField;
using definition::TfrmGridField;
using test::child;

namespace {

// Both the ini section every test reads and writes and the title handed to the window, so the
// window and the tests meet on the same keys.
const QString kTitle = "设备管理";

// The custom view of 设备管理 over a source with the fields a grid's data set has: an
// auto-number, two plain fields, the two fields no view offers and a calculated one.
class CustomView : public ::testing::Test {
 protected:
  // Shows the calculated page unless told otherwise. FormActivate is called before returning
  // because the tests inspect the lists straight after open().
  std::unique_ptr<TfrmGridField> open(CalculatedPage page = CalculatedPage::Shown) {
    // Only 编号 and 名称 reach the list in the first test, so the AutoInc id, the memo, userid and the
    // calculated CalcField0 (third member true) are all left out.
    const QList<SourceField> source{
        {"id", FieldKind::AutoInc},    {"编号", FieldKind::String},
        {"名称", FieldKind::String},   {"ShareMemo", FieldKind::Memo},
        {"userid", FieldKind::String}, {"CalcField0", FieldKind::String, true}};
    // The caption lambda shows 编号 as 设备编号, yet FieldList is written back with 编号, so captions are
    // for display only.
    auto window = std::make_unique<TfrmGridField>(
        settings, prompter, kTitle, source,
        [](const QString& field) { return field == "编号" ? QString("设备编号") : field; }, page);
    window->FormActivate();
    return window;
  }

  // Collects the row texts in list order. With tickedOnly set it keeps only the rows in
  // Qt::Checked state, so an empty result means nothing is ticked.
  static QStringList lines(QListWidget* list, bool tickedOnly = false) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
      if (!tickedOnly || list->item(i)->checkState() == Qt::Checked) texts << list->item(i)->text();
    return texts;
  }

  QString read(const QString& key) { return settings.readString(kTitle, key, "<none>"); }

  test::TempDir dir;
  // A fresh temporary directory for each test keeps one test's keys from reaching another.
  settings::IniFile settings{dir.file("qor2000.ini")};
  test::ScriptedPrompter prompter;
};

TEST_F(CustomView, WithoutAFieldListEveryOfferedFieldIsListedUntickedAndNoTickWritesAnEmptyList) {
  auto window = open();
  auto* fields = child<QListWidget>(*window, "CheckListBox1");
  EXPECT_EQ(lines(fields), (QStringList{"设备编号", "名称"}));
  EXPECT_TRUE(lines(fields, true).isEmpty());
  child<QPushButton>(*window, "btnOK")->click();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // OK writes an empty FieldList and a zero CalcFieldCount even when nothing was chosen; Cancel,
  // in the last test, writes nothing.
  EXPECT_EQ(read("FieldList"), "");
  EXPECT_EQ(read("CalcFieldCount"), "0");
}

TEST_F(CustomView, ListedFieldsComeFirstTickedAndTheChosenOrderIsWrittenBack) {
  // 旧字段 is not a source field, yet it is listed and ticked in its stored place; the offered fields
  // the list does not name follow, unticked.
  settings.writeString(kTitle, "FieldList", "名称,旧字段");
  auto window = open();
  auto* fields = child<QListWidget>(*window, "CheckListBox1");
  EXPECT_EQ(lines(fields), (QStringList{"名称", "旧字段", "设备编号"}));
  EXPECT_EQ(lines(fields, true), (QStringList{"名称", "旧字段"}));

  // Unticks 名称, ticks 设备编号 and moves it up one row, giving 名称, 设备编号, 旧字段. Only the ticked rows are
  // then saved, under their field names.
  fields->item(0)->setCheckState(Qt::Unchecked);
  fields->item(2)->setCheckState(Qt::Checked);
  fields->setCurrentRow(2);
  child<QPushButton>(*window, "btnUp")->click();
  // The selection moves with the item, so a second Up would move the same field again.
  EXPECT_EQ(fields->currentRow(), 1);
  EXPECT_EQ(lines(fields), (QStringList{"名称", "设备编号", "旧字段"}));
  child<QPushButton>(*window, "btnOK")->click();
  // A field the table no longer has keeps its place; the grid leaves it out.
  EXPECT_EQ(read("FieldList"), "编号,旧字段");
}

TEST_F(CustomView, TheMoveButtonsFollowTheSelectionAndAllTicksEveryLine) {
  auto window = open();
  auto* fields = child<QListWidget>(*window, "CheckListBox1");
  auto* up = child<QPushButton>(*window, "btnUp");
  auto* down = child<QPushButton>(*window, "btnDown");
  // With two rows, the first can only go down and the second only up.
  fields->setCurrentRow(0);
  EXPECT_FALSE(up->isEnabled());
  EXPECT_TRUE(down->isEnabled());
  fields->setCurrentRow(1);
  EXPECT_TRUE(up->isEnabled());
  EXPECT_FALSE(down->isEnabled());

  auto* all = child<QCheckBox>(*window, "CheckBox1");
  EXPECT_EQ(all->toolTip(), "全选");
  // The tooltip names what the next click will do: after ticking all it reads 全清, and a second
  // click clears every tick.
  all->click();
  EXPECT_EQ(lines(fields, true), lines(fields));
  EXPECT_EQ(all->toolTip(), "全清");
  all->click();
  EXPECT_TRUE(lines(fields, true).isEmpty());
  EXPECT_EQ(all->toolTip(), "全选");
}

TEST_F(CustomView, CalculatedColumnsAreReadAddedChangedAndRemoved) {
  // Each CalcFieldN is split at its first colon into name and expression. CalcField1 has no colon
  // and appears in neither list, and 时间:a:b keeps a:b as its expression.
  settings.writeInteger(kTitle, "CalcFieldCount", 3);
  settings.writeString(kTitle, "CalcField0", "金额:单价*数量");
  settings.writeString(kTitle, "CalcField1", "无名称");
  settings.writeString(kTitle, "CalcField2", "时间:a:b");
  auto window = open();
  auto* names = child<QListWidget>(*window, "ListBox1");
  auto* expressions = child<QListWidget>(*window, "ListBox2");
  EXPECT_EQ(lines(names), (QStringList{"金额", "时间"}));
  EXPECT_EQ(lines(expressions), (QStringList{"单价*数量", "a:b"}));

  auto* name = child<QLineEdit>(*window, "edtName");
  auto* expression = child<QLineEdit>(*window, "edtExpression");
  auto* add = child<QPushButton>(*window, "btnAdd");
  auto* confirm = child<QPushButton>(*window, "btnConfirm");
  // Add enters entry mode: Add is disabled and Confirm enabled until a valid column is confirmed.
  add->click();
  EXPECT_FALSE(add->isEnabled());
  EXPECT_TRUE(confirm->isEnabled());
  name->setText("金额");
  expression->setText("单价");
  // 金额 already names a column, so Confirm warns and adds nothing.
  prompter.expectMessage("系统提示", "名字重复,请重新定义!", ui::Icon::Warning);
  confirm->click();
  name->setText("折扣");
  expression->clear();
  confirm->click();  // nothing while an edit is empty
  EXPECT_EQ(names->count(), 2);
  expression->setText("单价*0.9");
  confirm->click();
  EXPECT_TRUE(add->isEnabled());
  EXPECT_FALSE(confirm->isEnabled());

  // Clicking a name loads its expression into the edit, so Confirm then replaces that column's
  // expression instead of adding a row.
  emit names->itemClicked(names->item(0));
  EXPECT_EQ(expression->text(), "单价*数量");
  expression->setText("单价*数量*2");
  confirm->click();
  // Row 1 is 时间 (the rows are 金额, 时间, 折扣). On OK the two that remain are renumbered from 0, and
  // the old CalcField2 key is removed.
  names->setCurrentRow(1);
  child<QPushButton>(*window, "btnDelete")->click();
  child<QPushButton>(*window, "btnOK")->click();

  EXPECT_EQ(read("CalcFieldCount"), "2");
  EXPECT_EQ(read("CalcField0"), "金额:单价*数量*2");
  EXPECT_EQ(read("CalcField1"), "折扣:单价*0.9");
  EXPECT_EQ(read("CalcField2"), "<none>");
}

TEST_F(CustomView, FormsGetNoCalculatedPageAndCancelWritesNothing) {
  auto window = open(CalculatedPage::Hidden);
  // With the page hidden, PageControl1 keeps a single tab, and Cancel leaves the ini file without
  // a FieldList key.
  EXPECT_EQ(child<QTabWidget>(*window, "PageControl1")->count(), 1);
  child<QPushButton>(*window, "btnCancel")->click();
  EXPECT_EQ(read("FieldList"), "<none>");
}

}  // namespace
