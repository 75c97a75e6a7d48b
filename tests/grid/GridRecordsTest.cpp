/*
 * Drives the 设备 grid window through its named QActions and checks each result twice: in the
 * window's record set and in the table read back with SQL. Deletes are answered through the
 * fixture's scripted prompter. Each expected message is queued before its action fires, because
 * the action asks while it runs. Copies, carry mode and calculated columns are checked on the
 * record set's state, position and values. Every test runs once per library kind through the
 * parameterised suite.
 */
#include <QAction>
#include <QItemSelectionModel>

#include "GridFixture.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"

using namespace qor;
using test::GridTest;

namespace {

// Caption of every message box these commands raise; the prompter matches it together with the
// text and icon.
const QString kCaption = "系统提示";

class GridRecords : public GridTest {
 protected:
  // Finds the command by object name among the window's children and streams that name into the
  // failure when it is missing; triggering runs the command as a menu click would.
  static void trigger(grid::TfrmDBGrid& window, const char* command) {
    QAction* action = window.findChild<QAction*>(command);
    ASSERT_NE(action, nullptr) << command;
    action->trigger();
  }

  // Adds whole rows (the Rows flag on column 0) to the current selection without clearing it, in
  // the order given; the multi-row copy test relies on that order.
  static void selectRows(grid::TfrmDBGrid& window, const QList<int>& rows) {
    QAbstractItemModel* model = window.grid()->model();
    for (int row : rows)
      window.grid()->selectionModel()->select(
          model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }

  // Reads 编号 from the table itself, sorted, so it shows what was stored whatever the window's
  // filter or row order.
  QStringList storedNumbers() {
    QStringList numbers;
    const auto rows = data::openRecordset(db(), "select 编号 from 设备 order by 编号");
    for (rows->first(); !rows->eof(); rows->next()) numbers << rows->value(0).toString();
    return numbers;
  }
};

TEST_P(GridRecords, DeletingTheCurrentRecordAsksFirstAndNoKeepsIt) {
  auto window = open();
  // recNo counts from 1, so 2 is 0002, the record the Yes answer later removes.
  window->records()->setRecNo(2);
  prompter()
      .expectMessage(kCaption, "确定要删除这条数据吗?", ui::Icon::Question, ui::Button::No)
      .offering(ui::Button::Yes | ui::Button::No);
  // btnDel and dele both ask the same question; answered No, the table keeps all three rows.
  trigger(*window, "btnDel");
  EXPECT_EQ(storedNumbers(), (QStringList{"0001", "0002", "0003"}));
  prompter().expectMessage(kCaption, "确定要删除这条数据吗?", ui::Icon::Question, ui::Button::Yes);
  trigger(*window, "dele");
  EXPECT_EQ(storedNumbers(), (QStringList{"0001", "0003"}));
}

TEST_P(GridRecords, MultiRowDeleteAsksOnceAndASingleDeleteAfterwardsAsksAgain) {
  auto window = open();
  // A single cell only, without the Rows flag.
  window->grid()->selectionModel()->select(window->grid()->model()->index(1, 1),
                                           QItemSelectionModel::Select);
  trigger(*window, "mnuMutlDelete");  // a selected cell is no selected row: nothing happens
  // Rows 2 and 0 are 0003 and 0001, so the question counts 2 records and only 0002 is left, both
  // stored and shown.
  selectRows(*window, {2, 0});
  prompter().expectMessage(kCaption, "是否要删除当前选择的2条数据记录?", ui::Icon::Question,
                           ui::Button::Yes);
  trigger(*window, "mnuMutlDelete");
  EXPECT_EQ(storedNumbers(), QStringList{"0002"});
  EXPECT_EQ(column(*window, "编号"), QStringList{"0002"});

  // The bulk confirmation does not carry over: the single delete asks its own question, and No
  // keeps 0002.
  prompter().expectMessage(kCaption, "确定要删除这条数据吗?", ui::Icon::Question, ui::Button::No);
  trigger(*window, "dele");
  EXPECT_EQ(storedNumbers(), QStringList{"0002"});
}

TEST_P(GridRecords, ClearingAllRecordsAsksAndEmptiesTheRecordSetOnly) {
  // Column list from the settings: the leading comma yields no column, leaving 数量 then 名称.
  library->settings().writeString("设备管理", "FieldList", ",数量,名称");
  // With 数量 > 1 the record set holds 0001 and 0002; 0003 is outside it.
  auto window = open("数量 > 1");
  prompter().expectMessage(kCaption, "是否要删除当前集合中的数据?", ui::Icon::Question,
                           ui::Button::No);
  // Answered No, nothing is deleted and all 3 rows remain.
  trigger(*window, "DeleteAll");
  EXPECT_EQ(storedNumbers().size(), 3);
  prompter().expectMessage(kCaption, "是否要删除当前集合中的数据?", ui::Icon::Question,
                           ui::Button::Yes);
  trigger(*window, "DeleteAll2");
  // Only the filtered rows go; 0003 was never in the set.
  EXPECT_EQ(storedNumbers(), QStringList{"0003"});
  EXPECT_TRUE(window->records()->isEmpty());
  EXPECT_EQ(titles(*window), (QStringList{"数量", "名称"}));  // the columns stay as they were
}

TEST_P(GridRecords, DeletesOnAReadOnlyRecordSetSayWhy) {
  auto window = open();
  // DeleteAll and mnuMutlDelete ask their question first and only then refuse on a read-only set,
  // so each queues the question before the error.
  window->records()->setReadOnly(true);
  prompter().expectMessage(kCaption, "是否要删除当前集合中的数据?", ui::Icon::Question,
                           ui::Button::Yes);
  prompter().expectMessage(kCaption, "当前数据表为只读或浏览状态，不能清空当前记录集合!",
                           ui::Icon::Error);
  trigger(*window, "DeleteAll");
  selectRows(*window, {1});
  prompter().expectMessage(kCaption, "是否要删除当前选择的1条数据记录?", ui::Icon::Question,
                           ui::Button::Yes);
  prompter().expectMessage(kCaption, "当前数据表为只读或浏览状态，数据无法删除!", ui::Icon::Error);
  trigger(*window, "mnuMutlDelete");
  prompter().expectMessage(kCaption, "当前数据表为只读或浏览状态，无法复制!", ui::Icon::Error);
  // N34 copies the current record; on a read-only set it refuses without asking anything first.
  trigger(*window, "N34");
  // None of the three commands reached the table.
  EXPECT_EQ(storedNumbers().size(), 3);
  // A single delete after a failed bulk delete is confirmed again.
  window->records()->setReadOnly(false);
  prompter().expectMessage(kCaption, "确定要删除这条数据吗?", ui::Icon::Question, ui::Button::No);
  trigger(*window, "dele");
}

TEST_P(GridRecords, CopiesTakeTheCurrentRecordsValuesAppendedOrInserted) {
  auto window = open();
  data::Recordset& records = *window->records();
  records.setRecNo(1);
  // N34 appends the copy: after 3 records it becomes record 4, in insert state, with 0001's
  // values, the quote in 部门 included.
  trigger(*window, "N34");
  ASSERT_EQ(records.state(), data::RecordState::Insert);
  EXPECT_EQ(records.recNo(), 4);
  EXPECT_EQ(records.value("名称").toString(), "打印机");
  EXPECT_EQ(records.value("部门").toString(), "财'务科");
  // 编号 is the key and must change before posting; 价格 1500.5 and 数量 2 came over from 0001.
  records.setValue("编号", "0004");
  records.post();
  EXPECT_EQ(db().scalar("select 价格 from 设备 where 编号='0004'").toDouble(), 1500.5);
  EXPECT_EQ(db().scalar("select 数量 from 设备 where 编号='0004'").toInt(), 2);

  records.setRecNo(2);
  // mnuInsertCopy inserts at the current position, so the copy of 0002 becomes record 2.
  trigger(*window, "mnuInsertCopy");
  ASSERT_EQ(records.state(), data::RecordState::Insert);
  EXPECT_EQ(records.recNo(), 2);
  EXPECT_EQ(records.value("名称").toString(), "电脑");
  EXPECT_EQ(records.value("备注").toString(), "旧");
}

TEST_P(GridRecords, CarryModeKeepsTheCopiedValuesOverTheNewRecordDefaults) {
  auto window = open();
  data::Recordset& records = *window->records();
  // Defaults for every new record; they show which values carry mode overrides.
  records.setOnNewRecord([&records] {
    records.setValue("编号", "0100");
    records.setValue("备注", "新");
  });
  records.setRecNo(2);
  trigger(*window, "add");  // carry mode off: the defaults alone
  EXPECT_EQ(records.value("编号").toString(), "0100");
  // 名称 has no default and nothing is copied, so it is empty.
  EXPECT_EQ(records.value("名称").toString(), "");
  records.cancel();

  records.setRecNo(2);
  // mnucarr switches carry mode on: new records now take the current record's values over the
  // defaults, so 编号 is 0002 rather than 0100 and 备注 is 旧 rather than 新.
  trigger(*window, "mnucarr");
  trigger(*window, "insert");
  ASSERT_EQ(records.state(), data::RecordState::Insert);
  EXPECT_EQ(records.recNo(), 2);
  EXPECT_EQ(records.value("编号").toString(), "0002");
  EXPECT_EQ(records.value("备注").toString(), "旧");
  EXPECT_EQ(records.value("名称").toString(), "电脑");
  // Drops the pending insert so the next command starts from a browsing record set.
  records.cancel();

  records.setRecNo(1);
  trigger(*window, "btnAdd");  // the tool bar's 添加 carries too
  // Appended after the 3 existing records, with 0001's 名称.
  EXPECT_EQ(records.recNo(), 4);
  EXPECT_EQ(records.value("名称").toString(), "打印机");
}

TEST_P(GridRecords, MultiRowCopyAppendsEverySelectedRowInSelectionOrder) {
  // A table of its own with only 名称 and 数量, opened through its own application.
  dict->createTable("物品", {{"名称", "varchar(20)"}, {"数量", "integer"}},
                    {{"纸", 10}, {"笔", 3}, {"墨", 1}});
  dict->addApplication("物品管理", "物品");
  auto window = open({}, "物品管理", "物品");
  data::Recordset& records = *window->records();
  trigger(*window, "mnuMultAddCopy");  // nothing selected
  EXPECT_EQ(records.recordCount(), 3);
  selectRows(*window, {2, 0});
  // Copies are appended in selection order after the 3 originals: row 2 (墨) then row 0 (纸).
  trigger(*window, "mnuMultAddCopy");
  records.post();
  EXPECT_EQ(column(*window, "名称"), (QStringList{"纸", "笔", "墨", "墨", "纸"}));
  // Original and copy of 墨 are both stored with 数量 1.
  EXPECT_EQ(db().scalar("select count(*) from 物品 where 名称='墨' and 数量=1").toInt(), 2);
}

TEST_P(GridRecords, CalculatedColumnsFollowTheTableColumnsAndShowTheirExpressions) {
  // CalcField0 puts its title before the colon; CalcField1 has none and is titled 计算2, counted
  // from 1.
  library->settings().writeString("设备管理", "CalcFieldCount", "2");
  library->settings().writeString("设备管理", "CalcField0", "金额:价格*数量");
  library->settings().writeString("设备管理", "CalcField1", "序号");
  // With 数量 < 5 the set holds 0001 and 0003 only.
  auto window = open("数量 < 5");
  EXPECT_EQ(titles(*window),
            (QStringList{"编号", "名称", "部门", "数量", "价格", "备注", "金额", "计算2"}));
  // Calculated columns are found by their setting key, not their title.
  const int amount = columnOf(*window, "CalcField0");
  const int number = columnOf(*window, "CalcField1");
  EXPECT_EQ(window->grid()->columnWidth(amount), 70);
  QAbstractItemModel* model = window->grid()->model();
  const auto shown = [&](int row, int column) {
    return model->index(row, column).data().toString();
  };
  // 0001: 1500.5 × 2 = 3001; row 1 is 0003: 80 × 1 = 80.
  EXPECT_EQ(shown(0, amount), "3001");
  EXPECT_EQ(shown(1, amount), "80");
  EXPECT_EQ(shown(1, number), "2");

  // A posted change is shown at once; the calculated columns are never written.
  data::Recordset& records = *window->records();
  // Record 2 of the filtered set is 0003; 数量 3 gives 80 × 3 = 240.
  records.setRecNo(2);
  records.edit();
  records.setValue("数量", 3);
  records.post();
  EXPECT_EQ(shown(1, amount), "240");
  EXPECT_EQ(db().scalar("select 数量 from 设备 where 编号='0003'").toInt(), 3);
}

// Each test runs once per library kind, named through libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, GridRecords, test::kLibraryKinds, test::libraryKindName);

}  // namespace
