/*
 * Drives the table design dialog through its widgets on each library engine and checks what it
 * creates or changes in the database. The fixture wraps the library connection and a scripted
 * prompter. Each test queues the expected messages on the prompter before clicking the button that
 * raises them, and some then check prompter().done(). Rows are entered through fillNewRows, which
 * sets the grid's name item, type combo box, width spin box and key and required check states.
 * Results are read back as column names from an empty select, or as FieldDesign lists from
 * core::currentFields.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "core/schema/TableDesigner.h"
#include "definition/DictionaryGenerator.h"
#include "definition/windows/FieldDesignGrid.h"
#include "definition/windows/TfrmTableDesign.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "support/Child.h"
#include "support/DictionaryFixture.h"
#include "support/LibraryFixture.h"

using namespace qor;
using core::FieldDesign;
using definition::FieldDesignGrid;
using definition::TfrmTableDesign;
using test::child;
using ui::Icon;

namespace {

// Title expected on every message the window raises in these tests.
const QString kPrompt = "系统提示";

// One field as typed into the grid; a brace list that gives only name and type, such as {"年龄",
// "整数"}, keeps these defaults for width, key and required.
struct Row {
  QString name;
  QString typeWord;
  int width = 20;
  bool key = false;
  bool required = false;
};

class TableDesignWindow : public test::LibraryTest {
 protected:
  data::Connection& db() { return library->connection(); }
  test::ScriptedPrompter& prompter() { return library->prompter(); }

  // Finds the field grid by its object name; the helpers below all go through it.
  static FieldDesignGrid* grid(TfrmTableDesign& window) {
    return child<FieldDesignGrid>(window, "grdFields");
  }

  // Fills the last row of the grid, then adds a row for each further one.
  static void fillNewRows(TfrmTableDesign& window, const QList<Row>& rows) {
    FieldDesignGrid* fields = grid(window);
    for (qsizetype i = 0; i < rows.size(); ++i) {
      // The first entry reuses the blank row the window already offers, so the add button is
      // clicked only from the second entry on.
      if (i > 0) child<QPushButton>(window, "btnAddField")->click();
      // A newly added row is expected to be last, so each entry writes to rowCount() - 1.
      const int row = fields->rowCount() - 1;
      fields->item(row, FieldDesignGrid::NameColumn)->setText(rows[i].name);
      // Type and width cells hold embedded widgets rather than item text, so they are set through
      // those widgets.
      typeBox(*fields, row)->setCurrentText(rows[i].typeWord);
      widthBox(*fields, row)->setValue(rows[i].width);
      fields->item(row, FieldDesignGrid::KeyColumn)
          ->setCheckState(rows[i].key ? Qt::Checked : Qt::Unchecked);
      fields->item(row, FieldDesignGrid::RequiredColumn)
          ->setCheckState(rows[i].required ? Qt::Checked : Qt::Unchecked);
    }
  }

  static QComboBox* typeBox(FieldDesignGrid& fields, int row) {
    // qobject_cast yields null when the cell holds no combo box, which the change test checks for
    // existing fields.
    return qobject_cast<QComboBox*>(fields.cellWidget(row, FieldDesignGrid::TypeColumn));
  }
  static QSpinBox* widthBox(FieldDesignGrid& fields, int row) {
    return qobject_cast<QSpinBox*>(fields.cellWidget(row, FieldDesignGrid::WidthColumn));
  }

  QStringList columnsOf(const QString& table) {
    // The where 1=0 clause matches no row, so only the field list comes back; the table name is
    // quoted through the engine's dialect.
    const auto records =
        data::openRecordset(db(), "select * from " + db().dialect().quote(table) + " where 1=0");
    QStringList names;
    for (int i = 0; i < records->fieldCount(); ++i) names.append(records->field(i).name);
    return names;
  }
};

}  // namespace

TEST_P(TableDesignWindow, NewTableIsCreatedFromTheFilledRows) {
  TfrmTableDesign window(db(), prompter());
  EXPECT_EQ(window.windowTitle(), "新建数据表");
  // Spaces around the name are typed on purpose; the later tableName() check expects them trimmed.
  child<QLineEdit>(window, "edtTableName")->setText(" 人员名单 ");
  fillNewRows(
      window,
      {{"编号", "字符", 8, true}, {"姓名", "字符", 12}, {"年龄", "整数"}, {"照片", "图片"}});
  FieldDesignGrid& fields = *grid(window);
  // The type box offers every design type word.
  EXPECT_EQ(typeBox(fields, 0)->count(), core::designTypeWords().size());
  // Width is enabled for the character field in row 1 and disabled for the integer field in row 2.
  EXPECT_TRUE(widthBox(fields, 1)->isEnabled());
  EXPECT_FALSE(widthBox(fields, 2)->isEnabled());

  // Queued before the click, because the click is what raises the success message.
  prompter().expectMessage(kPrompt, "数据表「人员名单」创建成功，字段：编号、姓名、年龄、照片",
                           Icon::Information);
  child<QPushButton>(window, "btnOK")->click();
  EXPECT_TRUE(prompter().done());

  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(window.tableName(), "人员名单");
  EXPECT_EQ(columnsOf("人员名单"), (QStringList{"编号", "姓名", "年龄", "照片"}));
  // currentFields reads the design back from the database, so width and key are checked as stored
  // rather than as typed.
  const QList<FieldDesign> created = core::currentFields(db(), "人员名单");
  EXPECT_EQ(created[0].width, 8);
  EXPECT_TRUE(created[0].key);
  EXPECT_EQ(created[1].width, 12);
}

// 必填 is kept by the table, and the dictionary rows described from it later mark the field
// required; the key and the auto-number are kept filled by the table itself.
TEST_P(TableDesignWindow, RequiredFieldsAreRequiredInTheDictionaryDescribedFromTheTable) {
  TfrmTableDesign window(db(), prompter());
  child<QLineEdit>(window, "edtTableName")->setText("人员名单");
  // 序号 uses the auto type with no required flag, and the expected list below leaves it out.
  fillNewRows(window, {{"序号", "自动"},
                       {"姓名", "字符", 12, false, true},
                       {"电话", "字符"},
                       {"入职日期", "日期", 20, false, true}});
  prompter().expectMessage(kPrompt, "数据表「人员名单」创建成功，字段：序号、姓名、电话、入职日期",
                           Icon::Information);
  child<QPushButton>(window, "btnOK")->click();
  ASSERT_EQ(window.result(), QDialog::Accepted);

  // Registers an application over the new table; generateDictionaryRows is expected to describe
  // one dictionary row per field, four here.
  test::DictionaryFixture dict(*library);
  dict.addApplication("人员管理", "人员名单");
  ASSERT_EQ(definition::generateDictionaryRows(db(), "人员管理"), 4);
  QStringList required;
  const auto rows =
      data::openRecordset(db(), "select * from usys_dict where TableName='人员管理' order by id");
  // Collects EField from rows whose IsNull is true, in id order.
  for (rows->first(); !rows->eof(); rows->next())
    if (rows->value("IsNull").toBool()) required << rows->value("EField").toString();
  EXPECT_EQ(required, (QStringList{"姓名", "入职日期"}));
}

TEST_P(TableDesignWindow, FaultsAreShownAndTheWindowStaysOpenWithNothingCreated) {
  // Each case is a fault the window must refuse, with the warning it must show; the duplicate case
  // types " 姓名" with a leading space, and the blank-name case reports row 2, counted from one.
  const struct {
    QString table;
    QList<Row> rows;
    QString message;
  } cases[] = {
      {"", {{"姓名", "字符"}}, "数据表名称不能为空!"},
      {"usys_名单", {{"姓名", "字符"}}, "数据表名称不能以usys_开头，这样的名称留给系统表!"},
      {"usys_dict", {{"姓名", "字符"}}, "数据表名称不能以usys_开头，这样的名称留给系统表!"},
      {"名单", {{"姓名", "字符"}, {" 姓名", "整数"}}, "字段名称「姓名」重复(不区分大小写)!"},
      {"名单", {{"姓名", "字符"}, {"", "整数"}, {"电话", "字符"}}, "第2行的字段名称不能为空!"},
      {"名单", {{"简历", "文本", 20, true}}, "「简历」是文本字段，不能作为关键字!"},
  };
  // Table count taken before the cases, so the end can show that no case created a table.
  const int tablesBefore = db().tables().size();
  for (const auto& c : cases) {
    // A fresh window per case, so entries typed for one case never reach the next.
    TfrmTableDesign window(db(), prompter());
    child<QLineEdit>(window, "edtTableName")->setText(c.table);
    fillNewRows(window, c.rows);
    prompter().expectMessage(kPrompt, c.message, Icon::Warning);
    child<QPushButton>(window, "btnOK")->click();
    // The case's message is streamed so that a failure names its case.
    EXPECT_NE(window.result(), QDialog::Accepted) << c.message.toStdString();
  }
  EXPECT_TRUE(prompter().done());
  EXPECT_EQ(db().tables().size(), tablesBefore);
}

TEST_P(TableDesignWindow, RemovedRowsAreLeftOut) {
  TfrmTableDesign window(db(), prompter());
  child<QLineEdit>(window, "edtTableName")->setText("名单");
  fillNewRows(window, {{"姓名", "字符"}, {"作废", "整数"}, {"电话", "字符"}});
  // Selects the middle row so that the delete button removes 作废.
  grid(window)->setCurrentCell(1, FieldDesignGrid::NameColumn);
  child<QPushButton>(window, "btnDeleteField")->click();
  // Only the success message is queued, with no question before the delete, unlike deleting an
  // existing field in the change test.
  prompter().expectMessage(kPrompt, "数据表「名单」创建成功，字段：姓名、电话", Icon::Information);
  child<QPushButton>(window, "btnOK")->click();
  EXPECT_EQ(columnsOf("名单"), (QStringList{"姓名", "电话"}));
}

TEST_P(TableDesignWindow, ChangingATableRenamesDropsAndAddsFieldsKeepingTheRows) {
  // Creates the table directly through core with 编号 as a required key, then inserts two rows the
  // change must keep.
  core::createDesignedTable(db(),
                            {"人员名单", {{"编号", "字符", 6, true, true}, {"姓名", "字符", 10}}});
  const QString insert = "insert into " + db().dialect().quote("人员名单") + " values (:Id, :Name)";
  db().exec(insert, {{"Id", "01"}, {"Name", "张三"}});
  db().exec(insert, {{"Id", "02"}, {"Name", "李四"}});

  // Passing a table name opens the window for change; the grid is loaded from the table, and its
  // three rows are the two fields plus the blank row for a new field.
  TfrmTableDesign window(db(), prompter(), "人员名单");
  EXPECT_EQ(window.windowTitle(), "修改表结构");
  EXPECT_TRUE(child<QLineEdit>(window, "edtTableName")->isReadOnly());
  FieldDesignGrid& fields = *grid(window);
  ASSERT_EQ(fields.rowCount(), 3);
  EXPECT_EQ(fields.item(0, FieldDesignGrid::NameColumn)->text(), "编号");
  EXPECT_EQ(fields.item(0, FieldDesignGrid::TypeColumn)->text(), "字符");
  EXPECT_EQ(fields.item(0, FieldDesignGrid::WidthColumn)->text(), "6");
  EXPECT_EQ(fields.item(0, FieldDesignGrid::KeyColumn)->checkState(), Qt::Checked);
  // Existing fields keep an editable name but a fixed type, shown as plain item text with no combo
  // box.
  EXPECT_TRUE(fields.item(1, FieldDesignGrid::NameColumn)->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(fields.item(1, FieldDesignGrid::TypeColumn)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(typeBox(fields, 1), nullptr);
  fields.setCurrentCell(1, FieldDesignGrid::NameColumn);
  EXPECT_TRUE(child<QPushButton>(window, "btnDeleteField")->isEnabled());
  // Answering No to the delete question leaves all three rows in place.
  prompter().expectMessage(kPrompt, "删除字段「姓名」将同时删除它的全部数据，确定吗?",
                           ui::Icon::Question, ui::Button::No);
  child<QPushButton>(window, "btnDeleteField")->click();
  EXPECT_EQ(fields.rowCount(), 3);

  // Writes into the blank last row, adding a new 姓名 that clashes with the existing field.
  fillNewRows(window, {{"姓名", "字符"}});
  prompter().expectMessage(kPrompt, "字段名称「姓名」重复(不区分大小写)!", Icon::Warning);
  child<QPushButton>(window, "btnOK")->click();
  EXPECT_NE(window.result(), QDialog::Accepted);

  // The clashing new row is renamed rather than removed, and the existing 姓名 is renamed too, so
  // the change both renames and adds.
  fields.item(2, FieldDesignGrid::NameColumn)->setText("电话");
  fields.item(1, FieldDesignGrid::NameColumn)->setText("员工姓名");
  // The added fourth row is new, so it has a type box to choose 日期 from.
  child<QPushButton>(window, "btnAddField")->click();
  fields.item(3, FieldDesignGrid::NameColumn)->setText("入职日期");
  typeBox(fields, 3)->setCurrentText("日期");
  child<QPushButton>(window, "btnOK")->click();

  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(columnsOf("人员名单"), (QStringList{"编号", "员工姓名", "电话", "入职日期"}));
  // Rows are read back by key; the renamed column still holds the old names, so the rename kept
  // the data.
  const auto rows = data::openRecordset(db(), "select * from " + db().dialect().quote("人员名单") +
                                                  " order by " + db().dialect().quote("编号"));
  QStringList names;
  for (rows->first(); !rows->eof(); rows->next()) names.append(rows->value("员工姓名").toString());
  EXPECT_EQ(names, (QStringList{"张三", "李四"}));
}

// The blank row the window offers for a new field is no field: a change that only renames
// or only drops is made, and a blank row amid the new ones is named by its row on screen.
TEST_P(TableDesignWindow, ChangesWithoutNewFieldsAreMadeAndBlankRowsCountAsShown) {
  core::createDesignedTable(
      db(),
      {"人员名单", {{"编号", "字符", 6, true, true}, {"姓名", "字符", 10}, {"电话", "字符", 10}}});
  // The cases run in order on the same table, so the drop case starts from the rename and expects
  // 员工姓名.
  const struct {
    const char* what;
    std::function<void(TfrmTableDesign&)> change;
    QStringList columns;
  } cases[] = {
      {"rename only",
       [](TfrmTableDesign& window) {
         grid(window)->item(1, FieldDesignGrid::NameColumn)->setText("员工姓名");
       },
       {"编号", "员工姓名", "电话"}},
      {"drop only",
       [this](TfrmTableDesign& window) {
         grid(window)->setCurrentCell(2, FieldDesignGrid::NameColumn);
         prompter().expectMessage(kPrompt, "删除字段「电话」将同时删除它的全部数据，确定吗?",
                                  Icon::Question, ui::Button::Yes);
         child<QPushButton>(window, "btnDeleteField")->click();
       },
       {"编号", "员工姓名"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TfrmTableDesign window(db(), prompter(), "人员名单");
    // The last grid row is the blank one offered for a new field.
    ASSERT_EQ(grid(window)->item(grid(window)->rowCount() - 1, FieldDesignGrid::NameColumn)->text(),
              "");
    c.change(window);
    child<QPushButton>(window, "btnOK")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(columnsOf("人员名单"), c.columns);
  }

  TfrmTableDesign window(db(), prompter(), "人员名单");
  // After the drop, two fields remain above the blank row, so the blank name lands in the third
  // row on screen and the warning names row 3.
  fillNewRows(window, {{"", "整数"}, {"入职日期", "日期"}});
  prompter().expectMessage(kPrompt, "第3行的字段名称不能为空!", Icon::Warning);
  child<QPushButton>(window, "btnOK")->click();
  EXPECT_NE(window.result(), QDialog::Accepted);
  EXPECT_TRUE(prompter().done());
}

TEST_P(TableDesignWindow, SystemAndMissingTablesAreNotOpenedForChange) {
  // Warnings are queued in call order: the system table is refused first, then the missing one.
  prompter()
      .expectMessage(kPrompt, "系统表「usys_dict」的结构不能修改!", Icon::Warning)
      .expectMessage(kPrompt, "数据表「无此表」不存在!", Icon::Warning);
  // changeTableDesign returns false when it refuses to open the window.
  EXPECT_FALSE(definition::changeTableDesign(library->context(), "usys_dict"));
  EXPECT_FALSE(definition::changeTableDesign(library->context(), "无此表"));
}

// Runs every test once per library kind, naming each instance through libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, TableDesignWindow, test::kLibraryKinds, test::libraryKindName);
