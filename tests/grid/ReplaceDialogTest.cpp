/*
 * Tests the search-and-replace dialog TfrmReplace, attached to the equipment record set of
 * EquipmentRecords and to a constrained price table. A field is chosen by its caption, and
 * searching is either case-sensitive or not, and either exact or partial. A found match can be
 * replaced in place, or in every record of the current set after a confirmation that ends with a
 * count. With chkField ticked, the replacement box holds an expression over fields. A replace-all
 * that fails part-way takes back every row it changed and says how many.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "EquipmentRecords.h"
#include "grid/windows/TfrmReplace.h"
#include "support/Child.h"

using namespace qor;
using grid::TfrmReplace;
using test::child;

namespace {

const QString kCaption = "系统提示";
const QString kConfirmAll = "确定要替换当前集合的数据记录吗？";
const QString kTooLong = "替换的值超出字段的长度，继续吗？";
const QString kExpressionHint =
    "字符串连接，如：字段A+字段B+...+字段串 \r数值字段四则运算，如:字段A+字段B*1.05";

// Builds the closing message of a replace-all; two rows give 有2条数据被替换！.
QString replacedCount(int n) { return "有" + QString::number(n) + "条数据被替换！"; }

class ReplaceDialog : public test::EquipmentRecords {
 protected:
  void SetUp() override {
    EquipmentRecords::SetUp();
    // captions() supplies the names shown in cmbField, which is why fields are chosen as 设备名称
    // while values are read from 名称.
    dialog = std::make_unique<TfrmReplace>(library.connection(), prompter(), captions());
    dialog->attach(*records);
  }

  // Fills the three inputs without searching; a later click on btnFirst is what searches.
  void replace(const QString& field, const QString& search, const QString& replacement) {
    auto* fields = child<QComboBox>(*dialog, "cmbField");
    fields->setCurrentIndex(fields->findText(field));
    child<QLineEdit>(*dialog, "edtSearch")->setText(search);
    child<QLineEdit>(*dialog, "edtReplace")->setText(replacement);
  }
  void tick(const char* name, bool on) { child<QCheckBox>(*dialog, name)->setChecked(on); }
  void click(const char* name) { child<QPushButton>(*dialog, name)->click(); }
  // Queues the confirmation, answered Yes with Yes and No offered, and then the count message. The
  // prompter checks them in order, so this must run before the click that asks.
  void confirmAll(int replaced) {
    prompter()
        .expectMessage(kCaption, kConfirmAll, ui::Icon::Question, ui::Button::Yes)
        .offering(ui::Button::Yes | ui::Button::No)
        .expectMessage(kCaption, replacedCount(replaced), ui::Icon::Information);
  }

  std::unique_ptr<TfrmReplace> dialog;
};

TEST_F(ReplaceDialog, StartsCaseSensitiveWithReplacingOfferedOnlyAfterAMatch) {
  EXPECT_EQ(dialog->windowTitle(), "数据替换");
  EXPECT_TRUE(child<QCheckBox>(*dialog, "chkCase")->isChecked());
  EXPECT_FALSE(child<QCheckBox>(*dialog, "chkFuzzy")->isChecked());
  EXPECT_FALSE(child<QPushButton>(*dialog, "btnReplace")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(*dialog, "btnReplaceAll")->isEnabled());
  tick("chkFuzzy", true);
  replace("型号", "printer", "Copier");
  click("btnFirst");
  EXPECT_EQ(records->recNo(), 2);  // case-sensitive: Epson printer, not HP Laser PRINTER
  EXPECT_TRUE(child<QPushButton>(*dialog, "btnReplace")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(*dialog, "btnReplaceAll")->isEnabled());
  // From the only case-sensitive match, Next reaches the end and offers to start again; answering
  // No ends the search.
  prompter().expectMessage(kCaption, "已到最后一条记录了，从新查找吗？", ui::Icon::Question,
                           ui::Button::No);
  click("btnNext");
}

TEST_F(ReplaceDialog, WithoutCaseSensitivityOnlyTheFoundOccurrenceChanges) {
  tick("chkFuzzy", true);
  tick("chkCase", false);
  replace("型号", "printer", "Copier");
  click("btnFirst");
  // Ignoring case, HP Laser PRINTER at record 1 is the first match.
  ASSERT_EQ(records->recNo(), 1);
  click("btnReplace");
  EXPECT_EQ(records->state(), data::RecordState::Edit);  // pending until posted or cancelled
  // Only the found word is replaced, and the rest of the value stays.
  EXPECT_EQ(records->value("型号").toString(), "HP Laser Copier");
  click("btnNext");  // moving on saves it
  EXPECT_EQ(records->recNo(), 2);
  EXPECT_EQ(stored("型号").first(), "HP Laser Copier");
}

TEST_F(ReplaceDialog, CancelDropsThePendingReplacement) {
  replace("设备名称", "电脑", "笔记本电脑");
  click("btnFirst");
  click("btnReplace");
  EXPECT_EQ(records->value("名称").toString(), "笔记本电脑");
  // Cancel drops the edit that the replacement opened, bringing back 电脑.
  click("btnCancel");
  EXPECT_EQ(records->state(), data::RecordState::Browse);
  EXPECT_EQ(records->value("名称").toString(), "电脑");
}

TEST_F(ReplaceDialog, ReplaceAllChangesEveryMatchAndTellsTheCount) {
  tick("chkFuzzy", true);
  replace("设备名称", "打印机", "复印机");
  click("btnFirst");
  // Only 激光打印机 and 针式打印机 contain 打印机, so two rows change.
  confirmAll(2);
  click("btnReplaceAll");
  EXPECT_EQ(stored("名称"), QStringList({"激光复印机", "针式复印机", "电脑", "北京电话"}));
  // The rows the record set shows agree with what was stored.
  EXPECT_EQ(shown("名称"), stored("名称"));
}

TEST_F(ReplaceDialog, WholeValueReplacesTheEntireText) {
  tick("chkWhole", true);
  replace("型号", "Lenovo", "ThinkPad");
  click("btnFirst");
  click("btnReplace");
  // chkWhole replaces the entire value once Lenovo is found in it, not just that word.
  EXPECT_EQ(records->value("型号").toString(), "ThinkPad");
}

TEST_F(ReplaceDialog, FieldExpressionUpdatesEveryRecordOfTheFilteredSet) {
  records->setFilter("数量 > 1");
  // The filter keeps three records, so only three take the expression and the fourth keeps 800;
  // for example 1500.5 × 1.05 = 1575.525 and 100 × 1.05 = 105.
  records->setFiltered(true);
  tick("chkField", true);
  replace("单价", {}, "单价*1.05");
  confirmAll(3);
  click("btnReplaceAll");
  EXPECT_EQ(stored("单价"), QStringList({"1575.525", "800", "5250", "105"}));
}

TEST_F(ReplaceDialog, FieldExpressionNamesColumnsByCaptionToo) {
  tick("chkField", true);
  replace("设备名称", {}, "设备名称+数量");
  confirmAll(4);
  click("btnReplaceAll");
  // 设备名称 names the 名称 column by its caption, and adding a number to text appends its digits, so
  // 激光打印机 with 数量 2 gives 激光打印机2.
  EXPECT_EQ(stored("名称"), QStringList({"激光打印机2", "针式打印机1", "电脑5", "北京电话10"}));
}

TEST_F(ReplaceDialog, TickingFieldTurnsTheSearchBoxIntoTheReplacedField) {
  auto* label = child<QLabel>(*dialog, "lblSearch");
  auto* searchBox = child<QLineEdit>(*dialog, "edtSearch");
  auto* replacement = child<QLineEdit>(*dialog, "edtReplace");
  auto* whole = child<QCheckBox>(*dialog, "chkWhole");
  auto* fields = child<QComboBox>(*dialog, "cmbField");
  fields->setCurrentIndex(fields->findText("单价"));
  EXPECT_EQ(label->text(), "查找内容");
  EXPECT_EQ(replacement->toolTip(), "替换的值");

  // Ticking chkField turns the search box into a disabled copy of the chosen field, forces
  // whole-value replacing and fills an empty replacement box with the field name.
  tick("chkField", true);
  EXPECT_EQ(label->text(), "替换字段");
  EXPECT_EQ(searchBox->text(), "单价");
  EXPECT_FALSE(searchBox->isEnabled());
  EXPECT_TRUE(whole->isChecked());
  EXPECT_FALSE(whole->isEnabled());
  EXPECT_TRUE(child<QPushButton>(*dialog, "btnReplace")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(*dialog, "btnReplaceAll")->isEnabled());
  EXPECT_EQ(replacement->text(), "单价");
  EXPECT_EQ(replacement->toolTip(), kExpressionHint);
  fields->setCurrentIndex(fields->findText("设备名称"));
  EXPECT_EQ(searchBox->text(), "设备名称");
  EXPECT_EQ(replacement->text(), "单价");  // a filled box is kept
  click("btnFirst");                       // does not search: no message, no move
  EXPECT_EQ(records->recNo(), 1);

  // Unticking restores the search layout and disables replacing again until a new match.
  tick("chkField", false);
  EXPECT_EQ(label->text(), "查找内容");
  EXPECT_EQ(replacement->toolTip(), "替换的值");
  EXPECT_TRUE(searchBox->isEnabled());
  EXPECT_FALSE(child<QPushButton>(*dialog, "btnReplace")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(*dialog, "btnReplaceAll")->isEnabled());
}

TEST_F(ReplaceDialog, ATooLongValueAsksAndNoLeavesTheRecord) {
  replace("设备名称", "电脑", "高性能图形工作站电脑主机一台");  // 14 characters for 12
  click("btnFirst");
  prompter()
      .expectMessage(kCaption, kTooLong, ui::Icon::Question, ui::Button::No)
      .offering(ui::Button::Yes | ui::Button::No);
  click("btnReplace");
  // Answering No leaves the record unedited in browse state.
  EXPECT_EQ(records->state(), data::RecordState::Browse);
  EXPECT_EQ(records->value("名称").toString(), "电脑");
}

// One answer to the too-long question, together with the closing message and icon it leads to.
struct LengthAnswer {
  ui::Button answer;
  const char* closingMessage;
  ui::Icon closingIcon;
};

class ReplaceAllLengthQuestion : public ReplaceDialog,
                                 public ::testing::WithParamInterface<LengthAnswer> {};

// 电脑 becomes 11 characters and fits in 12; 北京电话 becomes 13 and asks. No takes back
// every row replaced so far; Yes goes on, and the record set refuses the 13 characters, so
// nothing of the replacement is kept either.
TEST_P(ReplaceAllLengthQuestion, NoTakesBackEveryRowAndYesIsRefusedByTheColumnsWidth) {
  tick("chkFuzzy", true);
  replace("设备名称", "电", "电子设备电子设备电子");
  prompter()
      .expectMessage(kCaption, kConfirmAll, ui::Icon::Question, ui::Button::Yes)
      .expectMessage(kCaption, kTooLong, ui::Icon::Question, GetParam().answer)
      .expectMessage(kCaption, GetParam().closingMessage, GetParam().closingIcon);
  click("btnFirst");
  click("btnReplaceAll");
  // Only the two rows holding 电 are checked, and both keep their text whichever answer is given.
  EXPECT_EQ(stored("名称").mid(2), (QStringList{"电脑", "北京电话"}));
  EXPECT_EQ(shown("名称"), stored("名称"));
  EXPECT_EQ(records->state(), data::RecordState::Browse);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReplaceAllLengthQuestion,
    ::testing::Values(LengthAnswer{ui::Button::No, "有0条数据被替换！", ui::Icon::Information},
                      LengthAnswer{
                          ui::Button::Yes,
                          "替换数据时出错，没有保存任何更改！\n出错前已替换的1条数据已全部撤销。",
                          ui::Icon::Error}));

TEST_F(ReplaceDialog, RecordsForBrowsingOnlyAreNotChanged) {
  records->setReadOnly(true);
  replace("设备名称", "电脑", "笔记本");
  click("btnFirst");
  // A read-only record set is refused with a warning, and no edit starts.
  prompter().expectMessage(kCaption, "数据浏览状态，不能更改数据！", ui::Icon::Warning);
  click("btnReplace");
  EXPECT_EQ(records->value("名称").toString(), "电脑");
}

// A table whose engine refuses a price above 4000, so that the third row of a run fails.
class ReplaceRollback : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    // The check constraint makes the engine refuse any price above 4000.
    db().exec("create table 报价 (编号 integer primary key, 单价 float check (单价 <= 4000))");
    db().exec("insert into 报价 (编号, 单价) values (1, 100), (2, 200), (3, 400), (4, 50)");
    quotes = data::openRecordset(db(), "select * from 报价 order by 编号");
    dialog =
        std::make_unique<TfrmReplace>(db(), prompter(), [](const QString& name) { return name; });
    dialog->attach(*quotes);
  }
  QStringList prices(data::Recordset& rows) {
    QStringList values;
    // Reads column 1, 单价, of every row by index.
    for (int row = 0; row < rows.recordCount(); ++row) values << rows.valueAt(row, 1).toString();
    return values;
  }

  std::shared_ptr<data::Recordset> quotes;
  std::unique_ptr<TfrmReplace> dialog;
};

TEST_P(ReplaceRollback, AFailingRowRollsBackEveryRowAndSaysHowManyHadChanged) {
  child<QCheckBox>(*dialog, "chkField")->setChecked(true);
  auto* fields = child<QComboBox>(*dialog, "cmbField");
  fields->setCurrentIndex(fields->findText("单价"));
  // Multiplying by 12 gives 1200 and 2400, then 4800 for the third row, which the constraint
  // refuses, so two rows had changed.
  child<QLineEdit>(*dialog, "edtReplace")->setText("单价*12");
  prompter()
      .expectMessage(kCaption, kConfirmAll, ui::Icon::Question, ui::Button::Yes)
      .expectMessage(kCaption,
                     "替换数据时出错，没有保存任何更改！\n出错前已替换的2条数据已全部撤销。",
                     ui::Icon::Error);
  child<QPushButton>(*dialog, "btnReplaceAll")->click();
  EXPECT_FALSE(prompter().asked().last().detail.isEmpty());  // the engine's own words
  const QStringList before = {"100", "200", "400", "50"};
  // A fresh query shows the table unchanged, and the dialog's own record set is back in step with
  // it.
  EXPECT_EQ(prices(*data::openRecordset(db(), "select * from 报价 order by 编号")), before);
  EXPECT_EQ(prices(*quotes), before);
  EXPECT_EQ(quotes->state(), data::RecordState::Browse);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReplaceRollback, test::kLibraryKinds, test::libraryKindName);

}  // namespace
