/*
 * Tests the choice lists that the dictionary gives to the equipment form over 设备, once per library
 * engine. SetUp creates the two look-up tables and one equipment record. Each test adds its own
 * dictionary fields, then open() shows the form and waits until its window is active. Tests type
 * into the combo boxes, save, and read the stored columns back through expectStored. That helper
 * compares 部门编号, 部门, 负责人 and 电话, in that order, for one record.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "FormFixture.h"
#include "forms/windows/TfrmMdiChildNew.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "support/DictionaryFixture.h"
#include "support/FormInput.h"
#include "support/ModalDialog.h"

using namespace qor;
using forms::TfrmMdiChildNew;
using test::formControl;

namespace {

// The application title is used both to register the form and to attach dictionary fields to it.
const QString kTitle = "设备卡片";

// The equipment form 设备卡片 over 设备, whose 部门编号, 部门, 负责人 and 电话 can come from
// the look-up table 部门表 (each test describes its own choice lists); 人员表 lists who works
// in which department.
class FormChoiceLists : public test::DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    if (IsSkipped()) return;
    dict->createTable("部门表",
                      {{"部门编号", "varchar(10)"},
                       {"部门", "varchar(20)"},
                       {"负责人", "varchar(20)"},
                       {"电话", "varchar(20)"}},
                      {{"01", "财务科", "王五", "8801"}, {"02", "信息科", "赵六", "8802"}});
    dict->createTable("人员表", {{"姓名", "varchar(20)"}, {"部门", "varchar(20)"}},
                      {{"王五", "财务科"}, {"钱七", "财务科"}, {"赵六", "信息科"}});
    dict->createTable("设备",
                      {{"编号", "varchar(10) PRIMARY KEY"},
                       {"部门编号", "varchar(10)"},
                       {"部门", "varchar(20)"},
                       {"负责人", "varchar(20)"},
                       {"电话", "varchar(20)"}},
                      {{"0001", "01", "财务科", "王五", "8801"}});
    dict->addApplication(kTitle, "设备", {{"Flag", "0"}});
    dict->enterApplication(kTitle, "管理员", 0, "");
  }

  // 部门 offers the departments of 部门表 after "列表选择...".
  void pickDepartmentByName(const QString& fromTableSql = {}) {
    // choosegrid puts 列表选择... first in the list, which opens a record chooser. A non-empty
    // fromTableSql narrows the records the chooser offers.
    dict->addField(kTitle, "部门",
                   {{"IsDefine", 0},
                    {"FromTable", "部门表"},
                    {"FromFieldName", "部门"},
                    {"FromTableSQL", fromTableSql},
                    {"choosegrid", true}});
  }

  std::unique_ptr<TfrmMdiChildNew> open() {
    auto window = test::openDataForm(dict->context(), "设备", kTitle);
    // Leaving a box is a focus change, which only an active window hears of.
    window->activateWindow();
    // A failed wait is recorded as a failure, but the window is still returned so the test can go
    // on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
  }

  // number picks the record by 编号. The default, 0001, is the record SetUp inserts.
  QVariant stored(const QString& column, const QString& number = "0001") {
    return test::storedValue(db(), "设备", column, number);
  }

  void expectStored(const QVariantList& departmentHeadPhone, const QString& number = "0001") {
    // Each value is compared as text, so a null column reads as empty here. Tests that need a real
    // null check it separately.
    EXPECT_EQ(
        QVariantList({stored("部门编号", number).toString(), stored("部门", number).toString(),
                      stored("负责人", number).toString(), stored("电话", number).toString()}),
        departmentHeadPhone);
  }
};

TEST_P(FormChoiceLists, ATypedItemFillsTheFieldsOfItsRecordAndOtherTextEmptiesThem) {
  pickDepartmentByName();
  auto window = open();
  auto* department = formControl<QComboBox>(*window, "DBComboBox0");
  ASSERT_TRUE(department->isEditable());
  EXPECT_EQ(department->itemText(0), "列表选择...");
  EXPECT_EQ(department->currentText(), "财务科");

  // The one typed character matches exactly one department. That item is taken, and 部门编号, 负责人 and
  // 电话 are filled from its record.
  test::typeOver(department->lineEdit(), "信");
  EXPECT_EQ(department->currentText(), "信息科") << "the one matching item is taken";
  EXPECT_EQ(formControl<QLineEdit>(*window, "DBEdit3")->text(), "8802") << "电话 shows at once";
  test::clickButton(*window, "btnSave");
  expectStored({"02", "信息科", "赵六", "8802"});

  // Text that matches no record empties the other fields pulled from the look-up table.
  test::typeOver(department->lineEdit(), "后勤科");
  test::clickButton(*window, "btnSave");
  expectStored({"", "后勤科", "", ""});
  EXPECT_TRUE(stored("负责人").isNull()) << "emptied, not an empty text";
}

TEST_P(FormChoiceLists, EnteringAPickListDropsItsListAndTypingGoesOnInTheBox) {
  pickDepartmentByName();
  auto window = open();
  auto* department = formControl<QComboBox>(*window, "DBComboBox0");
  int widest = 0;
  // widest is the widest item text in the box's font. The dropped list must be at least that wide
  // plus 2 pixels.
  for (int i = 0; i < department->count(); ++i)
    widest = qMax(widest, department->fontMetrics().horizontalAdvance(department->itemText(i)));

  // Tab from 部门编号 moves into 部门.
  auto* code = formControl<QLineEdit>(*window, "DBEdit1");
  code->setFocus();
  QTest::keyClick(code, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([department] { return department->view()->isVisible(); }));
  EXPECT_GE(department->view()->width(), widest + 2);

  // The text goes to whatever widget has focus once the list is down, and it must end up in the
  // box's editor.
  test::typeText(QApplication::focusWidget(), "信");
  EXPECT_FALSE(department->view()->isVisible());
  EXPECT_EQ(department->currentText(), "信息科");
  QTest::qWait(20);
  EXPECT_FALSE(department->view()->isVisible()) << "the focus coming back drops nothing";
  test::clickButton(*window, "btnSave");
  expectStored({"02", "信息科", "赵六", "8802"});

  // Placed there by the form, the box keeps its list closed.
  department->setFocus();
  QTest::qWait(20);
  EXPECT_FALSE(department->view()->isVisible());
}

TEST_P(FormChoiceLists, ACodedListStoresTheCodeAndShowsTheName) {
  // With two FromFieldName columns, the first is stored and the second is shown. The tooltip shows
  // the stored code.
  dict->addField(kTitle, "部门编号",
                 {{"IsDefine", 0},
                  {"FromTable", "部门表"},
                  {"FromFieldName", "部门编号,部门"},
                  {"choosegrid", true}});
  // A second record, 0002, with only a code, gives btnNext a record to move to.
  db().exec("insert into " + db().dialect().quote("设备") + " (" + db().dialect().quote("编号") +
            ", " + db().dialect().quote("部门编号") + ") values ('0002', '02')");
  auto window = open();
  auto* code = formControl<QComboBox>(*window, "DBComboBox0");
  EXPECT_EQ(code->currentText(), "财务科");
  EXPECT_EQ(code->toolTip(), "部门编号:01");

  test::typeOver(code->lineEdit(), "02");
  formControl<QLineEdit>(*window, "DBEdit0")->setFocus();
  EXPECT_EQ(code->currentText(), "信息科") << "leaving the box shows the name";
  test::clickButton(*window, "btnSave");
  expectStored({"02", "信息科", "赵六", "8802"});

  test::clickButton(*window, "btnNext");
  EXPECT_EQ(code->currentText(), "信息科");
  EXPECT_EQ(code->toolTip(), "部门编号:02");

  // A typed code|name pair matches no record. Only the code 03 is stored, and the fields pulled
  // from the table are emptied.
  test::typeOver(code->lineEdit(), "03|后勤科");
  test::clickButton(*window, "btnSave");
  expectStored({"03", "", "", ""}, "0002");
}

TEST_P(FormChoiceLists, AListWrittenOutInTheDictionaryOnlyStoresItsCodes) {
  // A written-out public Range with no look-up table. Typing 02 stores the code in 部门 itself and
  // leaves the other columns as they were.
  dict->addPublicField("部门",
                       {{"IsDefine", 1}, {"Range", "列表选择...\r\n01|财务科\r\n02|信息科"}});
  auto window = open();
  test::typeOver(formControl<QComboBox>(*window, "DBComboBox0")->lineEdit(), "02");
  test::clickButton(*window, "btnSave");
  expectStored({"01", "02", "王五", "8801"});
}

TEST_P(FormChoiceLists, TheRecordChooserFillsTheFieldsFromTheChosenRecordOnly) {
  struct Case {
    QString fromTableSql;
    int offered;
  };
  // offered is how many rows the chooser's grid must show for each FromTableSQL.
  const Case cases[] = {
      {"", 2},
      {"select * from " + db().dialect().quote("部门表") + " where " +
           db().dialect().quote("部门编号") + " = '02'",
       1},
      {"select * from 没有这张表", 2},  // a statement the engine refuses: the whole table
  };
  for (const Case& c : cases) {
    // Clearing the dictionary lets each case's definition of 部门 stand alone.
    db().exec("delete from usys_dict");
    pickDepartmentByName(c.fromTableSql);
    auto window = open();
    auto* department = formControl<QComboBox>(*window, "DBComboBox0");
    // button is the chooser button to press after clicking the last row of its grid.
    const auto chooseInChooser = [&](const char* button) {
      // The box's list, its first item "列表选择...", taken with Enter.
      QTest::keyClick(department, Qt::Key_F4);
      ASSERT_TRUE(department->view()->isVisible());
      QTest::keyClick(department->view(), Qt::Key_Home);
      QTest::keyClick(department->view(), Qt::Key_Return);
      // The checks run when the modal chooser appears. processEvents below lets that happen before
      // the lambda returns.
      test::whenModalShown([&, button](QWidget& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "选择");
        auto* grid = formControl<QTableView>(chooser, "DBGrid1");
        EXPECT_EQ(grid->model()->rowCount(), c.offered) << c.fromTableSql.toStdString();
        // The last row is 02 with the whole table, and the only row with the narrowed statement,
        // so each case picks the same department.
        const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(last).center());
        test::clickButton(chooser, button);
      });
      QApplication::processEvents();
    };

    chooseInChooser("btnClose");
    EXPECT_EQ(department->currentText(), "财务科") << "关闭 keeps the record as it was";
    chooseInChooser("btnSelect");
    EXPECT_EQ(department->currentText(), "信息科");
    test::clickButton(*window, "btnSave");
    expectStored({"02", "信息科", "赵六", "8802"});
    // Putting record 0001 back gives the next case the same starting values.
    db().exec("update " + db().dialect().quote("设备") +
              " set 部门编号='01', 部门='财务科', 负责人='王五', 电话='8801'");
  }
}

TEST_P(FormChoiceLists, LeavingAValueListBoxHidesTheItemsListedWhileTyping) {
  dict->addField(kTitle, "部门", {{"IsDefine", 1}, {"Range", "财务科\r\n信息科\r\n后勤科"}});
  auto window = open();
  auto* department = formControl<QComboBox>(*window, "DBComboBox0");
  // SearchList is the form's list of items that match the text typed so far.
  auto* list = formControl<QListWidget>(*window, "SearchList");
  // 科 matches all three items, so the search list appears.
  test::typeOver(department->lineEdit(), "科");
  EXPECT_TRUE(list->isVisible());
  formControl<QLineEdit>(*window, "DBEdit0")->setFocus();
  EXPECT_FALSE(list->isVisible());
}

TEST_P(FormChoiceLists, AParentValueOffersItsChildrenAndKeepsASingleOne) {
  struct Case {
    const char* targetRange;  // a value list makes 负责人 a combo box, none an edit
    const char* targetControl;
  };
  // The same checks run once with 负责人 as a combo box and once as a plain edit.
  for (const Case& c : {Case{"王五\r\n赵六", "DBComboBox1"}, Case{nullptr, "DBEdit2"}}) {
    db().exec("delete from usys_dict");
    // Choosing a department reads the 人员表 rows with that 部门 and offers their 姓名 to the field named
    // by RField.
    dict->addField(kTitle, "部门",
                   {{"IsDefine", 1},
                    {"Range", "财务科\r\n信息科\r\n后'勤科"},
                    {"FromTable", "人员表"},
                    {"FromFieldName", "部门"},
                    {"ChildField", "姓名"},
                    {"RField", "负责人"}});
    if (c.targetRange)
      dict->addField(kTitle, "负责人", {{"IsDefine", 1}, {"Range", c.targetRange}});
    auto window = open();
    auto* department = formControl<QComboBox>(*window, "DBComboBox0");
    QWidget* head = formControl(*window, c.targetControl);

    // 信息科 has one person, who goes straight into 负责人.
    test::typeOver(department->lineEdit(), "信");
    if (auto* box = qobject_cast<QComboBox*>(head)) {
      EXPECT_EQ(box->count(), 1);
      EXPECT_EQ(box->currentText(), "赵六");
    } else {
      EXPECT_EQ(qobject_cast<QLineEdit*>(head)->text(), "赵六");
    }
    test::clickButton(*window, "btnSave");
    EXPECT_EQ(stored("负责人").toString(), "赵六") << c.targetControl;

    test::typeOver(department->lineEdit(), "后");  // a quote in the value changes no SQL
    test::clickButton(*window, "btnSave");
    EXPECT_TRUE(prompter().done());

    if (auto* box = qobject_cast<QComboBox*>(head)) {
      // 财务科 has two people. Both are offered and neither is chosen.
      test::typeOver(department->lineEdit(), "财");
      QStringList offered;
      for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
      offered.sort();
      EXPECT_EQ(offered, QStringList({"王五", "钱七"}));
      test::clickButton(*window, "btnSave");
      EXPECT_TRUE(stored("负责人").isNull()) << "two children: none is chosen";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, FormChoiceLists, test::kLibraryKinds, test::libraryKindName);

}  // namespace
