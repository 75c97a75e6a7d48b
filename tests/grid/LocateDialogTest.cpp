#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "EquipmentRecords.h"
#include "grid/windows/TfrmLocate.h"
#include "support/Child.h"

using namespace qor;
using grid::TfrmLocate;
using test::child;

namespace {

const QString kCaption = "系统提示";
const QString kNotFound = "对不起，没找到你指定的记录!";
const QString kRestart = "已到最后一条记录了，重新查找吗？";

class LocateDialog : public test::EquipmentRecords {
 protected:
  void SetUp() override {
    EquipmentRecords::SetUp();
    dialog = std::make_unique<TfrmLocate>(prompter(), captions());
    dialog->attach(*records);
  }

  void search(const QString& field, const QString& text) {
    auto* fields = child<QComboBox>(*dialog, "cmbField");
    fields->setCurrentIndex(fields->findText(field));
    child<QLineEdit>(*dialog, "edtValue")->setText(text);
  }
  void tick(const char* name, bool on) { child<QCheckBox>(*dialog, name)->setChecked(on); }
  void click(const char* name) { child<QPushButton>(*dialog, name)->click(); }

  std::unique_ptr<TfrmLocate> dialog;
};

TEST_F(LocateDialog, OffersTheSearchableFieldsUnderTheirDictionaryCaptions) {
  EXPECT_EQ(dialog->windowTitle(), "记录查找");
  auto* fields = child<QComboBox>(*dialog, "cmbField");
  QStringList captions;
  for (int i = 0; i < fields->count(); ++i) captions << fields->itemText(i);
  // No auto-number, memo or picture.
  EXPECT_EQ(captions, QStringList({"设备名称", "型号", "单价", "数量", "启用", "购置日期"}));
}

TEST_F(LocateDialog, PrefixMatchingIsOfferedOnlyWithoutFuzzySearch) {
  auto* fuzzy = child<QCheckBox>(*dialog, "chkFuzzy");
  auto* prefix = child<QCheckBox>(*dialog, "chkPrefix");
  EXPECT_EQ(fuzzy->text(), "摸糊查找");
  EXPECT_EQ(prefix->text(), "前方一致");
  EXPECT_TRUE(fuzzy->isChecked());
  EXPECT_TRUE(prefix->isChecked());
  EXPECT_FALSE(prefix->isEnabled());
  fuzzy->setChecked(false);
  EXPECT_TRUE(prefix->isEnabled());
  fuzzy->setChecked(true);
  EXPECT_FALSE(prefix->isEnabled());
}

TEST_F(LocateDialog, FirstAndNextStepThroughTheMatchingRecords) {
  search("型号", "printer");  // fuzzy: both printers, whatever the case
  click("btnFirst");
  EXPECT_EQ(records->recNo(), 1);
  click("btnNext");
  EXPECT_EQ(records->recNo(), 2);
  prompter()
      .expectMessage(kCaption, kRestart, ui::Icon::Question, ui::Button::Yes)
      .offering(ui::Button::Yes | ui::Button::No);
  click("btnNext");
  EXPECT_EQ(records->recNo(), 1);
  click("btnNext");
  prompter().expectMessage(kCaption, kRestart, ui::Icon::Question, ui::Button::No);
  click("btnNext");
  EXPECT_EQ(records->recNo(), 2);
}

TEST_F(LocateDialog, PrefixAndContainedInMatchingFindDifferentRecords) {
  tick("chkFuzzy", false);
  search("设备名称", "北京");
  click("btnFirst");
  EXPECT_EQ(records->recNo(), 4);  // 北京电话 begins with it

  tick("chkPrefix", false);  // now the record's value must lie inside the typed text
  search("设备名称", "我的电脑桌");
  click("btnFirst");
  EXPECT_EQ(records->recNo(), 3);
  prompter().expectMessage(kCaption, kNotFound, ui::Icon::Information);
  search("设备名称", "打印机");
  click("btnFirst");
  EXPECT_EQ(records->recNo(), 3);
}

TEST_F(LocateDialog, NumbersAreFoundByTheirPlainText) {
  search("单价", "1500.5");
  click("btnFirst");
  EXPECT_EQ(records->recNo(), 1);
  search("数量", "10");
  click("btnNext");
  EXPECT_EQ(records->recNo(), 4);
}

TEST_F(LocateDialog, NothingFoundAfterRestartingTellsSoAndStays) {
  records->setRecNo(2);
  search("型号", "Dell");
  prompter()
      .expectMessage(kCaption, kRestart, ui::Icon::Question, ui::Button::Yes)
      .expectMessage(kCaption, kNotFound, ui::Icon::Information);
  click("btnNext");
  EXPECT_EQ(records->recNo(), 2);
}

TEST_F(LocateDialog, KeepsItsFieldListAndSearchesTheRecordsOfEachOpening) {
  auto computers = qor::data::openRecordset(
      library.connection(), "select 名称, 型号 from 设备 where 序号 > 2 order by 序号");
  dialog->attach(*computers);
  EXPECT_EQ(child<QComboBox>(*dialog, "cmbField")->count(), 6);
  search("型号", "cisco");
  click("btnFirst");
  EXPECT_EQ(computers->recNo(), 2);
  EXPECT_EQ(records->recNo(), 1);
}

}  // namespace
