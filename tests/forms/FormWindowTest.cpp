/*
 * Drives the TfrmMdiChildNew data form over a three-row 设备 table on each library kind. It covers
 * building and naming controls, navigation, saving, cancelling and closing prompts, deletion, and
 * required and unique checks. It also covers option-driven bars and pages, the stored layout,
 * range checks, value lists, dates, rights, filters, display mode, modal adding from a recordset,
 * and pictures. SetUp creates the table and its application. The helpers find controls by object
 * name and read stored values back with SQL. Each expected prompt is queued on prompter() before
 * the click that raises it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "FormFixture.h"
#include "FormTyping.h"
#include "forms/FormLayout.h"
#include "forms/windows/OpenDataForm.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "support/DictionaryFixture.h"
#include "support/ModalDialog.h"
#include "support/Pictures.h"

using namespace qor;
using forms::TfrmMdiChildNew;
using test::typeText;

namespace {

const QString kTitle = "设备卡片";
// The window's prompt texts are matched character for character.
const QString kUnsaved = "正在编辑当前的数据记录，要保存退出吗?";
const QString kDelete = "确定要删除这条数据吗?";

// The equipment table of a data form application: 编号 and 名称 in edits (名称 captioned
// "设备名称"), 状态 as radio buttons, 在用 a check box, 部门 the department column, 备注 a memo.
class FormWindow : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    // Rows chosen for later tests: 0001 and 0003 are in 财务科 for the department test, and 0002 and
    // 0003 have a null 备注 for the filter test.
    dict->createTable("设备",
                      {{"编号", "varchar(10) PRIMARY KEY"},
                       {"名称", "varchar(20)"},
                       {"状态", "varchar(10)"},
                       {"在用", "bit"},
                       {"部门", "varchar(20)"},
                       {"备注", "text"}},
                      {{"0001", "打印机", "在用", true, "财务科", "一楼"},
                       {"0002", "电脑", "报废", false, "信息科", QVariant()},
                       {"0003", "扫描仪", "在用", false, "财务科", QVariant()}});
    // appId is kept for setOptions, the stored layout and the rights rows, which all key on it.
    appId = dict->addApplication(kTitle, "设备", {{"Flag", "0"}});
    dict->addField(kTitle, "名称", {{"Cfield", "设备名称"}});
    // IsDefine 1 with a CRLF-separated Range lists the allowed values, and Radio turns them into
    // the DBRadioGroup0 buttons.
    dict->addField(kTitle, "状态", {{"IsDefine", 1}, {"Range", "在用\r\n报废"}, {"Radio", true}});
    dict->enterApplication(kTitle, "管理员", 0, "");
    // deptField is set after entering the application; the department test relies on 部门 being that
    // column.
    dict->context().app.deptField = "部门";
  }

  // Sets columns of the application's usys_system row.
  void setOptions(const QString& assignments) {
    // The assignments text is spliced into the SQL, so callers pass column = literal pairs; only
    // the id is bound.
    db().exec("update usys_system set " + assignments + " where id = :id", {{"id", appId}});
  }

  // Each call opens a fresh window; mode takes values such as "display", and filter narrows the
  // records.
  std::unique_ptr<TfrmMdiChildNew> open(const QString& mode = {}, const QString& filter = {}) {
    return test::openDataForm(dict->context(), "设备", kTitle, mode, filter);
  }

  template <typename W = QWidget>
  static W* control(const QWidget& window, const QString& name) {
    return test::formControl<W>(window, name);
  }
  static void click(const QWidget& window, const QString& button) {
    test::clickButton(window, button);
  }
  static void typeInto(const QWidget& window, const QString& edit, const QString& text) {
    test::typeIntoEdit(window, edit, text);
  }

  // A column of the stored row with this 编号; null when there is none.
  QVariant stored(const QString& column, const QString& number) {
    return test::storedValue(db(), "设备", column, number);
  }
  QVariant storedName(const QString& number) { return stored("名称", number); }
  int appId = 0;

  int storedCount() {
    return db()
        .scalar(QStringLiteral("select count(*) from ") + db().dialect().quote("设备"))
        .toInt();
  }
};

TEST_P(FormWindow, BuildsNamedLabelledControlsAndPagesThroughTheRecords) {
  auto window = open();
  auto* pages = control<QTabWidget>(*window, "PageControl2");
  ASSERT_EQ(pages->count(), 1);
  EXPECT_EQ(pages->tabText(0), "基本信息");
  EXPECT_EQ(window->windowTitle(), kTitle);

  auto* name = control<QLineEdit>(*window, "DBEdit1");
  auto* label = control<QLabel>(*window, "DynaLabel1");
  EXPECT_EQ(label->text(), "设备名称");
  EXPECT_EQ(label->buddy(), name);
  // The edit's length limit of 20 follows the varchar(20) column.
  EXPECT_EQ(name->maxLength(), 20);
  EXPECT_FALSE(name->toolTip().isEmpty());
  auto* state = control(*window, "DBRadioGroup0");
  auto* inUse = control<QCheckBox>(*window, "DBCheckBox3");
  auto* note = control<QPlainTextEdit>(*window, "DBMemo0");
  const auto stateButton = [state](const QString& text) {
    for (auto* button : state->findChildren<QRadioButton*>())
      if (button->text() == text) return button;
    return static_cast<QRadioButton*>(nullptr);
  };

  EXPECT_EQ(control<QLineEdit>(*window, "DBEdit0")->text(), "0001");
  EXPECT_EQ(name->text(), "打印机");
  EXPECT_TRUE(stateButton("在用")->isChecked());
  EXPECT_TRUE(inUse->isChecked());
  EXPECT_EQ(note->toPlainText(), "一楼");

  click(*window, "btnNext");
  EXPECT_EQ(name->text(), "电脑");
  EXPECT_TRUE(stateButton("报废")->isChecked());
  EXPECT_FALSE(inUse->isChecked());
  EXPECT_EQ(note->toPlainText(), "");

  click(*window, "btnLast");
  EXPECT_EQ(name->text(), "扫描仪");
  // The status panel shows the record count, checked after moving to the last record.
  EXPECT_EQ(control<QLabel>(*window, "StatusPanel1")->text(), "记录数:3");
  click(*window, "btnFirst");
  EXPECT_EQ(name->text(), "打印机");
}

TEST_P(FormWindow, TypedValuesAndChosenButtonsAreStoredBySave) {
  auto window = open();
  // Save stays disabled until a value changes.
  EXPECT_FALSE(control(*window, "btnSave")->isEnabled()) << "nothing to save yet";
  typeInto(*window, "DBEdit1", "激光打印机");
  for (auto* button : control(*window, "DBRadioGroup0")->findChildren<QRadioButton*>())
    if (button->text() == "报废") QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(control(*window, "btnSave")->isEnabled());
  click(*window, "btnSave");

  EXPECT_EQ(storedName("0001").toString(), "激光打印机");
  EXPECT_EQ(stored("状态", "0001").toString(), "报废");
  // After saving, the recordset has left its edit state.
  EXPECT_FALSE(data::isEditing(window->records()->state()));
}

TEST_P(FormWindow, ANewRecordIsStoredWhenAnotherRecordIsShown) {
  auto window = open();
  click(*window, "btnAdd");
  EXPECT_EQ(control<QLineEdit>(*window, "DBEdit1")->text(), "") << "the new record shows";
  typeInto(*window, "DBEdit0", "0004");
  typeInto(*window, "DBEdit1", "投影仪");
  // Moving to another record posts the pending insert, so the count becomes 4 and 0004 is stored.
  click(*window, "btnFirst");

  EXPECT_EQ(storedName("0004").toString(), "投影仪");
  EXPECT_EQ(control<QLineEdit>(*window, "DBEdit1")->text(), "打印机");
  EXPECT_EQ(control<QLabel>(*window, "StatusPanel1")->text(), "记录数:4");
}

TEST_P(FormWindow, CancelForgetsTheTypedValue) {
  auto window = open();
  typeInto(*window, "DBEdit1", "别的名字");
  click(*window, "btnCancel");
  EXPECT_EQ(control<QLineEdit>(*window, "DBEdit1")->text(), "打印机");
  // Moving on after Cancel shows that nothing was posted by the move either.
  click(*window, "btnNext");
  EXPECT_EQ(storedName("0001").toString(), "打印机");
}

TEST_P(FormWindow, ClosingWithAChangeAsksWhetherToSaveIt) {
  struct Case {
    ui::Button answer;
    QString stored;
  };
  // No closes without saving and Yes saves first; the window closes in both cases, and
  // Yes|No|Cancel must be the buttons offered.
  for (const Case& c : {Case{ui::Button::No, "打印机"}, Case{ui::Button::Yes, "新打印机"}}) {
    auto window = open();
    typeInto(*window, "DBEdit1", "新打印机");
    prompter()
        .expectMessage("系统提示", kUnsaved, ui::Icon::Question, c.answer)
        .offering(ui::Button::Yes | ui::Button::No | ui::Button::Cancel);
    click(*window, "btnClose");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(storedName("0001").toString(), c.stored);
  }
}

TEST_P(FormWindow, CancellingTheCloseQuestionKeepsTheWindowAndTheTypedValue) {
  auto window = open();
  typeInto(*window, "DBEdit1", "新打印机");
  prompter().expectMessage("系统提示", kUnsaved, ui::Icon::Question, ui::Button::Cancel);
  // Escape goes through the same close question as btnClose, and Cancel keeps the window and the
  // typed value.
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(control<QLineEdit>(*window, "DBEdit1")->text(), "新打印机");
  click(*window, "btnSave");
  click(*window, "btnClose");
  EXPECT_FALSE(window->isVisible()) << "nothing left to ask about";
  EXPECT_EQ(storedName("0001").toString(), "新打印机");
}

TEST_P(FormWindow, TheSettingsMayAskBeforeEveryClosing) {
  // The CloseDataWindow setting adds a confirmation before every close; answering No keeps the
  // window.
  library->settings().writeBool("qor2000", "CloseDataWindow", true);
  auto window = open();
  prompter().expectMessage("系统提示", "是否确定关闭窗体?", ui::Icon::Question, ui::Button::No);
  click(*window, "btnClose");
  EXPECT_TRUE(window->isVisible());
  typeInto(*window, "DBEdit1", "新打印机");
  // With a change pending, the unsaved question comes before the close question, so they are
  // queued in that order.
  prompter().expectMessage("系统提示", kUnsaved, ui::Icon::Question, ui::Button::Yes);
  prompter().expectMessage("系统提示", "是否确定关闭窗体?", ui::Icon::Question, ui::Button::Yes);
  click(*window, "btnClose");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(storedName("0001").toString(), "新打印机");
}

TEST_P(FormWindow, DeleteAsksFirst) {
  auto window = open();
  prompter().expectMessage("系统提示", kDelete, ui::Icon::Question, ui::Button::No);
  // Answering No leaves all three rows; Yes removes 0001 and the form then shows 0002.
  click(*window, "btnDelete");
  EXPECT_EQ(storedCount(), 3);
  prompter().expectMessage("系统提示", kDelete, ui::Icon::Question, ui::Button::Yes);
  click(*window, "btnDelete");
  EXPECT_EQ(storedCount(), 2);
  EXPECT_TRUE(storedName("0001").isNull());
  EXPECT_EQ(control<QLineEdit>(*window, "DBEdit1")->text(), "电脑");
}

TEST_P(FormWindow, SaveChecksRequiredAndUniqueFields) {
  // Re-adding 名称 repeats its caption because the message shows the column name followed by the
  // caption in brackets.
  dict->addField(kTitle, "名称", {{"Cfield", "设备名称"}, {"isNull", true}});
  dict->addField(kTitle, "部门", {{"isNull", true}});
  dict->addField(kTitle, "编号", {{"ISUnique", true}});
  auto window = open();
  click(*window, "btnAdd");
  typeInto(*window, "DBEdit0", "0009");
  // Two required fields are empty: only the first is named.
  prompter().expectMessage("系统提示", "名称(设备名称)字段不能为空,请检查!", ui::Icon::Warning);
  click(*window, "btnSave");
  EXPECT_TRUE(prompter().done());
  EXPECT_EQ(window->records()->state(), data::RecordState::Insert) << "the record stays in edit";
  // 部门 is the third edit, DBEdit2, because 状态 and 在用 are a radio group and a check box.
  typeInto(*window, "DBEdit2", "财务科");

  // 0001 already exists, so the unique check refuses the save and nothing is stored.
  typeInto(*window, "DBEdit0", "0001");
  typeInto(*window, "DBEdit1", "传真机");
  prompter().expectMessage("系统提示", "【编号】字段内容不能重复,请检查!", ui::Icon::Error);
  click(*window, "btnSave");
  EXPECT_EQ(storedCount(), 3);

  typeInto(*window, "DBEdit0", "0009");
  click(*window, "btnSave");
  EXPECT_EQ(storedName("0009").toString(), "传真机");

  click(*window, "btnFirst");
  typeInto(*window, "DBEdit1", "彩色打印机");
  // Editing 0001 itself passes the unique check, so a row's own value does not count as a clash.
  click(*window, "btnSave");
  EXPECT_EQ(storedName("0001").toString(), "彩色打印机") << "a record keeps its own unique value";
}

TEST_P(FormWindow, TheApplicationsOptionsChooseBarsAndPages) {
  // Toolbar '1' hides the CoolBar. PageCount 2 gives two tabs, the first captioned by PageCaption
  // and the second by its default 第2页. With PageField 在用, the 在用 check box lands on SizerPanel2.
  // Navigator '1' supplies nbNext.
  setOptions(
      "Toolbar = '1', Navigator = '1', PageCount = 2, PageField = '在用', PageCaption = '基本'");
  auto window = open();
  EXPECT_TRUE(control(*window, "CoolBar")->isHidden());
  auto* pages = control<QTabWidget>(*window, "PageControl2");
  ASSERT_EQ(pages->count(), 2);
  EXPECT_EQ(pages->tabText(0), "基本");
  EXPECT_EQ(pages->tabText(1), "第2页");
  EXPECT_TRUE(control(*window, "SizerPanel2")->isAncestorOf(control(*window, "DBCheckBox3")));
  QTest::mouseClick(control<QToolButton>(*window, "nbNext"), Qt::LeftButton);
  EXPECT_EQ(control<QLineEdit>(*window, "DBEdit1")->text(), "电脑");
}

TEST_P(FormWindow, TheStoredLayoutPlacesControlsAndTabFollowsTheScreen) {
  // The stored layout moves 名称 to (200,20), above 编号, and the tab order follows the new positions.
  forms::FormLayout::save(db(), appId, "[设备-1]\r\nDBEdit1_Left=200\r\nDBEdit1_Top=20\r\n");
  auto window = open();
  auto* number = control<QLineEdit>(*window, "DBEdit0");
  auto* name = control<QLineEdit>(*window, "DBEdit1");
  EXPECT_EQ(name->pos(), QPoint(200, 20));
  EXPECT_LT(name->y(), number->y());
  EXPECT_EQ(name->nextInFocusChain(), number) << "名称 now stands first";
}

TEST_P(FormWindow, TheConfirmBarsSaveAndClose) {
  // Toolbar '4' gives a bottom bar whose Ok saves and closes.
  setOptions("Toolbar = '4'");
  auto window = open();
  EXPECT_TRUE(control(*window, "CoolBar")->isHidden());
  click(*window, "ToolBarbottomAdd");
  typeInto(*window, "DBEdit0", "0006");
  typeInto(*window, "DBEdit1", "碎纸机");
  click(*window, "ToolBarbottomOk");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(storedName("0006").toString(), "碎纸机");

  // Toolbar '1' shows a right bar whose Cancel drops the change and closes; in display mode its Ok
  // is disabled.
  setOptions("Toolbar = '1'");
  window = open();
  EXPECT_TRUE(control(*window, "ToolBarRight")->isVisibleTo(window.get()));
  typeInto(*window, "DBEdit1", "别的名字");
  click(*window, "ToolBarRightCancel");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(storedName("0001").toString(), "打印机");

  window = open("display");
  EXPECT_FALSE(control(*window, "ToolBarRightOk")->isEnabled());
}

TEST_P(FormWindow, ANumberOutsideItsRangeIsRefusedWhenTheEditIsLeft) {
  // A float column added after SetUp, with a 1 to 10 range set by IsDefine 2.
  db().exec("alter table " + db().dialect().quote("设备") + " add " + db().dialect().quote("数量") +
            " float");
  dict->addField(kTitle, "数量", {{"IsDefine", 2}, {"Minvalue", 1}, {"Maxvalue", 10}});
  auto window = open();
  QLineEdit* amount = control<QLineEdit>(*window, "DBEdit3");
  // 数量 is the seventh column and carries DynaLabel6, but it is only the fourth edit, so its edit
  // is DBEdit3.
  ASSERT_EQ(control<QLabel>(*window, "DynaLabel6")->buddy(), amount);
  amount->setFocus();
  typeInto(*window, "DBEdit3", "12");
  prompter().expectMessage("系统提示", "输入值非法!其范围为:1至10", ui::Icon::Error);
  // The range is checked when Return leaves the edit: 12 is refused with the range in the message,
  // and 7 is accepted and saved.
  QTest::keyClick(amount, Qt::Key_Return);
  EXPECT_TRUE(prompter().done());
  typeInto(*window, "DBEdit3", "7");
  QTest::keyClick(amount, Qt::Key_Return);
  click(*window, "btnSave");
  EXPECT_EQ(stored("数量", "0001").toInt(), 7);
}

TEST_P(FormWindow, ValueListBoxesNarrowTheirItemsWhileTyping) {
  // A Range list on 部门 turns it into the editable DBComboBox0, whose SearchList pops up while
  // typing.
  dict->addField(kTitle, "部门", {{"IsDefine", 1}, {"Range", "财务科\r\n信息科\r\n后勤科"}});
  auto window = open();
  auto* department = control<QComboBox>(*window, "DBComboBox0");
  auto* list = control<QListWidget>(*window, "SearchList");
  ASSERT_TRUE(department->isEditable());
  QTest::keyClick(department->lineEdit(), Qt::Key_A, Qt::ControlModifier);
  // 科 occurs in all three items, so the list shows 3; adding x matches none and hides it.
  typeText(department->lineEdit(), "科");
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(list->count(), 3);
  typeText(department->lineEdit(), "x");
  EXPECT_FALSE(list->isVisible()) << "nothing left to offer";

  // Typing on overwrites what the item added; deleting it does not bring it back.
  struct Case {
    QString typed;
    bool backspace;
    QString shown;
  };
  for (const Case& c : {Case{"信息科", false, "信息科"}, Case{"信息", true, "信息"},
                        Case{"后勤科室", false, "后勤科室"}}) {
    QTest::keyClick(department->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    typeText(department->lineEdit(), c.typed);
    if (c.backspace) QTest::keyClick(department->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(department->currentText(), c.shown) << c.typed.toStdString();
  }
  QTest::keyClick(department->lineEdit(), Qt::Key_A, Qt::ControlModifier);
  // 信 leaves only 信息科, which is then taken as the value.
  typeText(department->lineEdit(), "信");
  EXPECT_EQ(department->currentText(), "信息科") << "the one item left is taken";
  click(*window, "btnSave");
  EXPECT_EQ(stored("部门", "0001").toString(), "信息科");

  click(*window, "btnNext");
  QTest::keyClick(department->lineEdit(), Qt::Key_A, Qt::ControlModifier);
  typeText(department->lineEdit(), "科");
  QListWidgetItem* item = list->findItems("后勤科", Qt::MatchExactly).value(0);
  ASSERT_NE(item, nullptr);
  // Clicking an item in the list picks it and hides the list.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  EXPECT_FALSE(list->isVisible());
  click(*window, "btnSave");
  EXPECT_EQ(stored("部门", "0002").toString(), "后勤科");
}

TEST_P(FormWindow, DatesAreChosenInThePickerOfTheirEdit) {
  // The column type comes from the dialect, so the statement works on each library kind.
  db().exec("alter table " + db().dialect().quote("设备") + " add " +
            db().dialect().quote("购置日期") + " " + db().dialect().columnType("DateTime"));
  auto window = open();
  window->activateWindow();
  // Focus changes below only take effect in an active window, so the test waits until it is
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* date = control<QLineEdit>(*window, "DBEdit3");
  const int width = date->width();
  date->setFocus();
  auto* picker = control<QDateEdit>(*window, "DateTimePicker1");
  ASSERT_TRUE(picker->isVisible());
  EXPECT_EQ(picker->date(), QDate::currentDate()) << "no date yet";
  // While the picker shows, the edit is narrowed by 16 pixels, and it gets its width back once
  // focus leaves.
  EXPECT_EQ(date->width(), width - 16);

  picker->setFocus();
  QTest::keyClick(picker, Qt::Key_Up);  // one year on, the year's section being the first
  const QString chosen = QDate::currentDate().addYears(1).toString("yyyy-MM-dd");
  EXPECT_EQ(date->text(), chosen);
  control(*window, "DBEdit1")->setFocus();
  // Lets the focus change be processed so the picker hides before the checks.
  QApplication::processEvents();
  EXPECT_FALSE(picker->isVisible());
  EXPECT_EQ(date->width(), width);
  click(*window, "btnSave");
  EXPECT_EQ(stored("购置日期", "0001").toDate().toString("yyyy-MM-dd"), chosen);
}

TEST_P(FormWindow, UsersWithoutRightsOnlyBrowse) {
  struct Case {
    bool add, update;
  };
  // Each case gives 张三 different add and update rights. Delete is always hidden because
  // deleteRight is false. The edit is read-only only when both add and update are denied.
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    // Clearing the rights table leaves exactly one rights row per case.
    db().exec("delete from usys_displist");
    dict->insertRow("usys_displist", {{"Appid", appId},
                                      {"UserID", "张三"},
                                      {"browseRight", true},
                                      {"addRight", c.add},
                                      {"updateRight", c.update},
                                      {"deleteRight", false}});
    dict->logIn("张三", 1, "");
    auto window = open();
    EXPECT_EQ(!control(*window, "btnAdd")->isHidden(), c.add);
    EXPECT_EQ(!control(*window, "btnSave")->isHidden(), c.update);
    EXPECT_TRUE(control(*window, "btnDelete")->isHidden());
    EXPECT_EQ(control<QLineEdit>(*window, "DBEdit1")->isReadOnly(), !c.add && !c.update);
  }
}

TEST_P(FormWindow, FieldRightsHideAndLockTheirControls) {
  dict->insertRow("usys_displist", {{"Appid", appId},
                                    {"UserID", "张三"},
                                    {"browseRight", true},
                                    {"addRight", true},
                                    {"updateRight", true},
                                    {"deleteRight", true}});
  // 名称 may be neither read nor written, so it shows empty. 备注 may be read but not written, so it
  // shows read-only. 编号 has no row, so it stays editable.
  dict->insertRow("usys_dispField", {{"Uid", "张三"},
                                     {"TableID", appId},
                                     {"FieldName", "名称"},
                                     {"ReadRight", false},
                                     {"WriteRight", false}});
  dict->insertRow("usys_dispField", {{"Uid", "张三"},
                                     {"TableID", appId},
                                     {"FieldName", "备注"},
                                     {"ReadRight", true},
                                     {"WriteRight", false}});
  dict->logIn("张三", 1, "");
  auto window = open();
  EXPECT_EQ(control<QLineEdit>(*window, "DBEdit1")->text(), "") << "名称 may not be read";
  EXPECT_EQ(control<QPlainTextEdit>(*window, "DBMemo0")->toPlainText(), "一楼");
  EXPECT_TRUE(control<QPlainTextEdit>(*window, "DBMemo0")->isReadOnly());
  EXPECT_EQ(control<QLineEdit>(*window, "DBEdit0")->text(), "0001");
  EXPECT_FALSE(control<QLineEdit>(*window, "DBEdit0")->isReadOnly());
}

TEST_P(FormWindow, DepartmentUsersSeeOnlyTheirDepartmentsRecords) {
  struct Case {
    int level;
    QString count;
  };
  // Levels 2 and 3 with department 财务科 see only 0001 and 0003, so the last record is 扫描仪; level 1
  // sees all three.
  for (const Case& c : {Case{2, "记录数:2"}, Case{3, "记录数:2"}, Case{1, "记录数:3"}}) {
    dict->logIn("李四", c.level, "财务科");
    auto window = open();
    click(*window, "btnLast");
    EXPECT_EQ(control<QLabel>(*window, "StatusPanel1")->text(), c.count) << "level " << c.level;
    if (c.level >= 2) {
      EXPECT_EQ(control<QLineEdit>(*window, "DBEdit1")->text(), "扫描仪");
    }
  }
}

// IS NULL and IS NOT NULL are the filter's own; an " is " inside a value stays what it is.
TEST_P(FormWindow, TheFilterNarrowsTheRecords) {
  // Renames 0003 so a value containing " is " can be filtered on.
  db().exec("update " + db().dialect().quote("设备") + " set " + db().dialect().quote("名称") +
            " = 'HP is 好' where " + db().dialect().quote("编号") + " = '0003'");
  const struct {
    QString filter;
    QString first;
    QString count;
  } cases[] = {{"状态 = '报废'", "电脑", "记录数:1"},
               {"备注 IS NULL", "电脑", "记录数:2"},
               {"备注 is not null", "打印机", "记录数:1"},
               {"名称 = 'HP is 好'", "HP is 好", "记录数:1"}};
  for (const auto& c : cases) {
    auto window = open({}, c.filter);
    EXPECT_EQ(control<QLineEdit>(*window, "DBEdit1")->text(), c.first) << c.filter.toStdString();
    click(*window, "btnLast");
    EXPECT_EQ(control<QLabel>(*window, "StatusPanel1")->text(), c.count) << c.filter.toStdString();
  }
}

TEST_P(FormWindow, DisplayModeOnlyShows) {
  auto window = open("display");
  auto* name = control<QLineEdit>(*window, "DBEdit1");
  EXPECT_TRUE(name->isReadOnly());
  // In display mode typing is ignored, the edit, check box and memo are locked, and save, add and
  // delete are hidden; navigation and close still work.
  typeText(name, "x");
  EXPECT_EQ(name->text(), "打印机");
  EXPECT_FALSE(control<QCheckBox>(*window, "DBCheckBox3")->isEnabled());
  EXPECT_TRUE(control<QPlainTextEdit>(*window, "DBMemo0")->isReadOnly());
  for (const char* button : {"btnSave", "btnAdd", "btnDelete"})
    EXPECT_TRUE(control(*window, button)->isHidden()) << button;
  click(*window, "btnNext");
  EXPECT_EQ(name->text(), "电脑");
  click(*window, "btnClose");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(storedName("0001").toString(), "打印机");
}

TEST_P(FormWindow, AGridsRecordsGetTheNewRecordOfTheModalForm) {
  data::Recordset records(db());
  records.setSql("select * from " + db().dialect().quote("设备"));
  records.open();
  // The callback runs while the modal form is open, fills in a new record, saves it and closes the
  // form; openDataForm returns after that.
  test::whenModalShown([this](QWidget& modal) {
    EXPECT_EQ(modal.objectName(), "frmMdiChildNew");
    EXPECT_EQ(control<QLineEdit>(modal, "DBEdit1")->text(), "") << "add mode starts a new record";
    typeInto(modal, "DBEdit0", "0005");
    typeInto(modal, "DBEdit1", "复印机");
    click(modal, "btnSave");
    click(modal, "btnClose");
  });
  forms::openDataForm(dict->context(), "设备", kTitle, &records, "add", {});

  EXPECT_EQ(storedName("0005").toString(), "复印机");
  // The passed recordset gains the new row and ends positioned on it.
  EXPECT_EQ(records.recordCount(), 4);
  EXPECT_EQ(records.value("名称").toString(), "复印机");
}

TEST_P(FormWindow, PictureFieldsShowTheirPicture) {
  dict->createTable(
      "资料", {{"编号", "varchar(10) PRIMARY KEY"}, {"照片", "image"}},
      {{"01", test::imageBytes(test::filledImage({4, 3}, Qt::red))}, {"02", QVariant()}});
  appId = dict->addApplication("资料卡片", "资料", {{"Flag", "0"}});
  // Here the application is opened and its number set directly instead of through
  // enterApplication.
  dict->openApplication("资料卡片");
  dict->context().app.number = appId;
  TfrmMdiChildNew window(dict->context(), "资料", "资料卡片", {}, {}, nullptr);
  window.show();
  auto* picture = control<QLabel>(window, "DBImage0");
  // The 4×3 image in 01 shows at its own size, and the null image of 02 leaves an empty pixmap.
  EXPECT_EQ(picture->pixmap().size(), QSize(4, 3));
  click(window, "btnNext");
  EXPECT_TRUE(picture->pixmap().isNull());
}

INSTANTIATE_TEST_SUITE_P(Engines, FormWindow, test::kLibraryKinds, test::libraryKindName);

}  // namespace
