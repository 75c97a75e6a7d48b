// Typing into the grid window's cells through the real event path: keys into the focused
// widget, clicks on the grid and its tool buttons; then the stored rows are read back.
#include <QLineEdit>

#include "GridTyping.h"

using namespace qor;
using test::TypingTest;

namespace {

const QString kCaption = "系统提示";
const QString kRow1 = "0001|打印机|2|1500.5|2021-03-01";
const QString kRow2 = "0002|电脑|5||";
const QString kRow3 = "0003|电话|1|80.25|2020-12-31";
const QString kSaveQuestion = "正在编辑当前的数据记录，要保存退出吗?";

class GridEditing : public TypingTest {
 protected:
  QModelIndex current(grid::TfrmDBGrid& window) { return window.grid()->currentIndex(); }
  QModelIndex cell(grid::TfrmDBGrid& window, int row, int column) {
    return window.grid()->model()->index(row, column);
  }

  void expectRefusal(const QString& detail) {
    expectBox("台账管理", "操作未能完成：数据库报告了错误。", ui::Icon::Error).withDetail(detail);
  }
};

struct KeyCase {
  const char* behaviour;
  int row;
  int column;
  QStringList keys;
  QStringList stored;
  int endRow;
  int endColumn;
};

TEST_P(GridEditing, KeysWriteTheCellAndMoveAsTheGridSays) {
  const KeyCase cases[] = {
      {"Enter writes and moves to the next column",
       1,
       Name,
       {"显示器", "<Enter>", "9", "<Enter>"},
       {kRow1, "0002|显示器|9||", kRow3},
       1,
       Price},
      {"Tab moves right and Shift+Tab left, each writing",
       0,
       Name,
       {"扫描仪", "<Tab>", "7", "<Backtab>", "传真机", "<Enter>"},
       {"0001|传真机|7|1500.5|2021-03-01", kRow2, kRow3},
       0,
       Quantity},
      {"Esc drops what was typed", 2, Name, {"错", "<Esc>"}, {kRow1, kRow2, kRow3}, 2, Name},
      {"Up and Down leave the cell with its text",
       0,
       Quantity,
       {"3", "<Down>", "4", "<Up>"},
       {"0001|打印机|3|1500.5|2021-03-01", "0002|电脑|4||", kRow3},
       0,
       Quantity},
      {"Enter in the last column goes on in the next record",
       1,
       Date,
       {"2022/5/6", "<Enter>", "<Tab>", "传真", "<Enter>"},
       {kRow1, "0002|电脑|5||2022-05-06", "0003|传真|1|80.25|2020-12-31"},
       2,
       Quantity},
      {"Tab in the last cell stays there",
       2,
       Date,
       {"2022-05-06", "<Tab>", "20230102", "<Enter>"},
       {kRow1, kRow2, "0003|电话|1|80.25|2023-01-02"},
       2,
       Date},
      {"Shift+Tab in the first cell stays there",
       0,
       Number,
       {"<Backtab>", "<Backtab>", "A1", "<Enter>"},
       {kRow2, kRow3, "A1|打印机|2|1500.5|2021-03-01"},
       0,
       Name},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    auto window = open();
    editMode(*window);
    click(*window, c.row, c.column);
    keys(*window, c.keys);
    EXPECT_EQ(storedRows(), c.stored);
    const QModelIndex at = current(*window);
    EXPECT_EQ(std::pair(at.row(), at.column()), std::pair(c.endRow, c.endColumn));
    EXPECT_FALSE(window->grid()->isEditingCell());
    window->close();
    resetRows();
  }
}

TEST_P(GridEditing, DatesAndNumbersAreTypedInTheirPlainForms) {
  const struct {
    int column;
    const char* typed;
    const char* stored;
  } cases[] = {
      {Date, "2022-05-06", "0002|电脑|5||2022-05-06"},
      {Date, "2022/5/6", "0002|电脑|5||2022-05-06"},
      {Date, "20220506", "0002|电脑|5||2022-05-06"},
      {Price, "12.5", "0002|电脑|5|12.5|"},
      {Quantity, "12", "0002|电脑|12||"},
  };
  auto window = open();
  editMode(*window);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    resetRows();
    clickButton(*window, "refresh");
    click(*window, rowOf(*window, "0002"), c.column);
    keys(*window, {c.typed, "<Enter>"});
    EXPECT_EQ(storedRows(), (QStringList{kRow1, c.stored, kRow3}));
  }
}

TEST_P(GridEditing, ADateEditorShowsTheWholeDate) {
  auto window = open();
  window->grid()->setColumnWidth(Date, 20);
  editMode(*window);
  click(*window, 0, Date);
  press(*window, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "2021-03-01");
  EXPECT_GE(editor->width(), editor->fontMetrics().horizontalAdvance("2021-03-01"));
}

// A refused value is reported, the cell keeps its stored value, and the grid goes on working:
// whether the cell is left with Enter, with Tab or by a click on another row.
TEST_P(GridEditing, ARefusedValueIsReportedAndTheGridGoesOn) {
  const struct {
    int column;
    const char* typed;
    const char* detail;
    const char* valid;
    const char* stored;
  } values[] = {
      {Price, "abc", "“abc”不是字段“单价”的有效值", "12.5", "0002|电脑|5|12.5|"},
      {Date, "2023-02-30", "“2023-02-30”不是字段“日期”的有效值", "2022-05-06",
       "0002|电脑|5||2022-05-06"},
      {Quantity, "1.5", "“1.5”不是字段“数量”的有效值", "7", "0002|电脑|7||"},
  };
  enum class Leave { Enter, Tab, Click };
  for (const auto& value : values) {
    for (const Leave leave : {Leave::Enter, Leave::Tab, Leave::Click}) {
      SCOPED_TRACE(std::string(value.typed) + " left by " + std::to_string(int(leave)));
      resetRows();
      auto window = open();
      editMode(*window);
      click(*window, 1, value.column);
      type(*window, value.typed);
      expectRefusal(value.detail);
      if (leave == Leave::Enter) press(*window, Qt::Key_Return);
      if (leave == Leave::Tab) press(*window, Qt::Key_Tab);
      if (leave == Leave::Click) click(*window, 2, Name);
      QApplication::processEvents();
      ASSERT_TRUE(prompter().done());
      EXPECT_EQ(storedRows(), (QStringList{kRow1, kRow2, kRow3}));
      EXPECT_FALSE(window->grid()->isEditingCell());
      const int row = leave == Leave::Click ? 2 : 1;
      EXPECT_EQ(current(*window),
                cell(*window, row, leave == Leave::Click ? int(Name) : value.column));
      // The grid goes on taking keys.
      if (leave == Leave::Click) click(*window, 1, value.column);
      keys(*window, {value.valid, "<Enter>"});
      EXPECT_EQ(storedRows(), (QStringList{kRow1, value.stored, kRow3}));
    }
  }
}

TEST_P(GridEditing, ClosingWithANewRecordAsksWhetherToSaveIt) {
  const struct {
    ui::Button answer;
    QStringList stored;
    bool closed;
  } cases[] = {
      {ui::Button::Yes, {kRow1, kRow2, kRow3, "0004|扫描仪|||"}, true},
      {ui::Button::No, {kRow1, kRow2, kRow3}, true},
      {ui::Button::Cancel, {kRow1, kRow2, kRow3}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.answer));
    auto window = open();
    clickButton(*window, "btnAdd");
    keys(*window, {"0004", "<Tab>", "扫描仪"});  // still in the editor when closing
    expectBox(kCaption, kSaveQuestion, ui::Icon::Question, c.answer)
        .offering(ui::Button::Yes | ui::Button::No | ui::Button::Cancel);
    clickButton(*window, "closewindow");
    EXPECT_EQ(storedRows(), c.stored);
    EXPECT_EQ(window->isVisible(), !c.closed);
    if (!c.closed) {
      EXPECT_EQ(window->records()->value("名称").toString(), "扫描仪");
      window->records()->cancel();
      window->close();
    }
    db().exec("delete from 台账 where 编号='0004'");
  }
}

TEST_P(GridEditing, ClosingWithoutChangesAsksNothing) {
  auto window = open();
  clickButton(*window, "btnAdd");  // a new record nobody typed into
  clickButton(*window, "closewindow");
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(storedRows(), (QStringList{kRow1, kRow2, kRow3}));
}

TEST_P(GridEditing, ANewRecordIsSavedWhenAnotherRowIsChosen) {
  auto window = open();
  clickButton(*window, "btnAdd");
  keys(*window, {"0004", "<Tab>", "扫描仪", "<Enter>"});
  click(*window, 0, Name);
  EXPECT_EQ(storedRows(), (QStringList{kRow1, kRow2, kRow3, "0004|扫描仪|||"}));
  EXPECT_EQ(window->records()->state(), data::RecordState::Browse);
  EXPECT_EQ(window->records()->recNo(), 1);
  EXPECT_EQ(current(*window).row(), 0);
}

TEST_P(GridEditing, ANewRecordThatCannotBeSavedKeepsItsRow) {
  dict->addField("台账管理", "名称", {{"isNull", true}});
  auto window = open();
  clickButton(*window, "btnAdd");
  keys(*window, {"0004", "<Enter>"});
  expectBox(kCaption, "【名称】字段不能为空,请检查!", ui::Icon::Error);
  click(*window, 0, Name);
  EXPECT_EQ(storedRows(), (QStringList{kRow1, kRow2, kRow3}));
  EXPECT_EQ(current(*window).row(), 3);
  EXPECT_EQ(window->records()->state(), data::RecordState::Insert);
  keys(*window, {"扫描仪", "<Enter>"});
  click(*window, 0, Name);
  EXPECT_EQ(storedRows(), (QStringList{kRow1, kRow2, kRow3, "0004|扫描仪|||"}));
}

// The first click of a double click on another row is pulled back to the new record that
// cannot be saved; the double click then edits nothing, and typing goes on in the new record.
TEST_P(GridEditing, ADoubleClickOnARowThatCannotBeReachedEditsTheCurrentRecord) {
  dict->addField("台账管理", "名称", {{"isNull", true}});
  auto window = open();
  clickButton(*window, "btnAdd");
  keys(*window, {"0004", "<Enter>"});
  expectBox(kCaption, "【名称】字段不能为空,请检查!", ui::Icon::Error);
  doubleClick(*window, 0, Name);
  EXPECT_EQ(current(*window).row(), 3);
  EXPECT_FALSE(window->grid()->isEditingCell());
  keys(*window, {"扫描仪", "<Enter>"});
  click(*window, 0, Name);
  EXPECT_EQ(storedRows(), (QStringList{kRow1, kRow2, kRow3, "0004|扫描仪|||"}));
}

// Tab in the last cell used to wrap round to the first row with an editor open, so that
// what was typed after 添加 went into the first record.
TEST_P(GridEditing, TypingAfterAddGoesIntoTheNewRecord) {
  auto window = open();
  editMode(*window);
  click(*window, 2, Date);
  keys(*window, {"2022-05-06", "<Tab>"});
  clickButton(*window, "btnAdd");
  keys(*window, {"0004", "<Tab>", "赵六", "<Enter>"});
  click(*window, 0, Name);
  EXPECT_EQ(storedRows(),
            (QStringList{kRow1, kRow2, "0003|电话|1|80.25|2022-05-06", "0004|赵六|||"}));
}

TEST_P(GridEditing, CtrlETurnsTypingIntoCellsOnAndOff) {
  auto window = open();
  click(*window, 0, Name);
  keys(*window, {"甲", "<Enter>"});
  EXPECT_FALSE(window->grid()->isEditingCell());
  EXPECT_EQ(storedRows(), (QStringList{kRow1, kRow2, kRow3}));

  editMode(*window);
  click(*window, 0, Name);
  keys(*window, {"乙"});
  // Off again from the menu (in a cell editor Ctrl+E may be the editor's own key): what was
  // typed is kept.
  window->findChild<QAction*>("EditMode")->trigger();
  EXPECT_FALSE(window->grid()->isEditingCell());
  keys(*window, {"丙", "<Enter>"});
  EXPECT_EQ(storedRows(), (QStringList{"0001|乙|2|1500.5|2021-03-01", kRow2, kRow3}));
}

TEST_P(GridEditing, ClicksChooseACellAndASecondClickEditsIt) {
  auto window = open();
  editMode(*window);
  click(*window, 1, Name);
  EXPECT_FALSE(window->grid()->isEditingCell());
  click(*window, 1, Name);
  // The grid waits out the double-click time before it edits a cell clicked again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->grid()->isEditingCell(); }));
  keys(*window, {"<Esc>"});
  doubleClick(*window, 2, Name);
  EXPECT_TRUE(window->grid()->isEditingCell());
  keys(*window, {"传真机", "<Enter>"});
  EXPECT_EQ(storedRows(), (QStringList{kRow1, kRow2, "0003|传真机|1|80.25|2020-12-31"}));
}

TEST_P(GridEditing, TwoWindowsOnOneTableEachStoreTheirOwnRows) {
  auto first = open();
  auto second = open();
  for (auto* window : {first.get(), second.get()}) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    editMode(*window);
    click(*window, window == first.get() ? 0 : 1, Name);
    keys(*window, {window == first.get() ? "甲" : "乙", "<Enter>"});
  }
  EXPECT_EQ(storedRows(), (QStringList{"0001|甲|2|1500.5|2021-03-01", "0002|乙|5||", kRow3}));
  // The second window still holds the first row as it was read: its edit is not written
  // over the other window's.
  expectBox(kCaption, {}, ui::Icon::Warning, ui::Button::No);
  click(*second, 0, Name);
  keys(*second, {"丁", "<Enter>"});
  EXPECT_EQ(storedRows().at(0), "0001|甲|2|1500.5|2021-03-01");
  second->records()->cancel();
}

INSTANTIATE_TEST_SUITE_P(Engines, GridEditing, test::kLibraryKinds, test::libraryKindName);

}  // namespace
