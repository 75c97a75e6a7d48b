/*
 * Checks that the grid shows values and titles whole, and that it refuses typed rows breaking the
 * table's own rules in the save checks' words. Widths are compared with the font's horizontal
 * advance of the text plus 5 pixels of padding. Footer sums and averages are checked before and
 * after an edit, and a sorted header's label is measured through the style. Refused rows are typed
 * through typeIntoCell with the expected message already queued, its detail must hold the engine's
 * text, and the table is read back to show nothing was stored.
 */
#include <QAction>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTest>

#include "GridFixture.h"
#include "platform/data/Connection.h"
#include "platform/ui/DataGrid.h"
#include "support/ScriptedPrompter.h"

using namespace qor;
using test::GridTest;

namespace {

class GridValuesShown : public GridTest {
 protected:
  // The footer text is drawn whole in its column (with the few pixels of padding).
  static void expectFooterShownWhole(ui::DataGrid& grid, int row, int column) {
    // An empty footer would pass any width check, so it fails first.
    const QString text = grid.footerText(row, column);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(grid.columnWidth(column), grid.fontMetrics().horizontalAdvance(text) + 5)
        << text.toStdString();
  }
};

TEST_P(GridValuesShown, FooterSumsAndAveragesShowWholeAlsoAfterAnEdit) {
  // 价格 gets both a sum and an average in the footer.
  dict->addField("设备管理", "价格", {{"fvtSum", true}, {"fvtAvg", true}});
  const struct {
    QVariantList prices;  // of 0001, 0002, 0003
    double saved;         // into 0002 afterwards, as a cell editor hands it over
  } cases[] = {
      {{1000.1, QVariant(), 563.8828}, 1234567.8912},  // sum 1563.9828
      {{1.1, 2.2, 10.0129}, 0.0000123},                // average 4.437633…
  };
  for (const auto& c : cases) {
    // Prices go straight into the table before the window opens, so the footers are computed from
    // them at opening.
    for (int i = 0; i < 3; ++i)
      db().exec("update 设备 set 价格 = :p where 编号 = :k",
                {{"p", c.prices[i]}, {"k", QString("000%1").arg(i + 1)}});
    auto window = open();
    ui::DataGrid& grid = *window->grid();
    const int price = columnOf(*window, "价格");
    SCOPED_TRACE(grid.footerText(0, price).toStdString());
    expectFooterShownWhole(grid, 0, price);
    expectFooterShownWhole(grid, 1, price);
    // Hands over a value as a cell editor would; the record must be back in Browse, posted, before
    // the footers are checked again.
    ASSERT_TRUE(grid.model()->setData(grid.model()->index(1, price), c.saved));
    ASSERT_EQ(window->records()->state(), data::RecordState::Browse);
    expectFooterShownWhole(grid, 0, price);
    expectFooterShownWhole(grid, 1, price);
  }
}

// Columns are as wide as their values; one without any (a new table) has room for the first
// values typed into it instead of being as narrow as its title.
TEST_P(GridValuesShown, ColumnsFitTheirValuesAndEmptyOnesHaveRoomForThem) {
  // A date column with no values at all.
  db().exec("alter table 设备 add 购置日期 date");
  {
    auto window = open();
    ui::DataGrid& grid = *window->grid();
    EXPECT_LT(grid.columnWidth(columnOf(*window, "备注")),
              grid.fontMetrics().horizontalAdvance("技术部门名称"))
        << "备注 holds one short value";
  }
  // With the table empty no column has values, so each width comes from the room left for typing.
  db().exec("delete from 设备");
  auto window = open();
  ui::DataGrid& grid = *window->grid();
  const struct {
    const char* field;
    const char* typed;
  } columns[] = {
      {"部门", "技术开发部"}, {"购置日期", "2020-12-31"}, {"价格", "12345.5"}, {"数量", "1000"}};
  // Each empty column is at least as wide as its sample typed value plus 5 pixels.
  for (const auto& c : columns)
    EXPECT_GE(grid.columnWidth(columnOf(*window, c.field)),
              grid.fontMetrics().horizontalAdvance(c.typed) + 5)
        << c.field;
}

// What the style leaves for the title beside a sort marker must hold the whole title.
TEST_P(GridValuesShown, ASortedColumnShowsItsWholeTitleBesideTheMarker) {
  // The title 单价(元) comes from the dictionary and differs from the field name.
  dict->addField("设备管理", "价格", {{"GridTitleCaption", "单价(元)"}});
  for (const bool centred : {false, true}) {
    SCOPED_TRACE(centred ? "centred titles" : "titles left");
    // The alignment setting is read when a window opens, hence a new window per case.
    library->settings().writeBool("qor2000", "GridTitleAlign", centred);
    auto window = open();
    QHeaderView* header = window->grid()->horizontalHeader();
    const int price = columnOf(*window, "价格");
    // A click 5 pixels inside the 价格 section sorts by it and shows the marker.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(price) + 5, header->height() / 2));
    ASSERT_TRUE(header->isSortIndicatorShown());
    ASSERT_EQ(header->sortIndicatorSection(), price);

    // Builds the option the header paints with: title, the header's alignment and a sort marker,
    // so the style reserves room for the marker.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.state |= QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, header->sectionSize(price), header->height());
    option.text = "单价(元)";
    option.textAlignment = header->defaultAlignment();
    option.sortIndicator = QStyleOptionHeader::SortDown;
    // SE_HeaderLabel is the space the style leaves for the title text.
    const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    EXPECT_GE(label.width(), header->fontMetrics().horizontalAdvance(option.text));
  }
}

// The table's own rules (a key, a NOT NULL column, a declared width), not the dictionary's,
// refuse a typed row: the user reads the save checks' words, the engine's only beneath.
TEST_P(GridValuesShown, ATypedDuplicateKeyIsRefusedInTheSaveChecksWords) {
  auto window = open();
  prompter().expectMessage("系统提示", "【编号】字段内容不能重复,请检查!", ui::Icon::Error);
  // Row 1 is 0002; typing 0001 into its key collides with the existing 0001.
  typeIntoCell(*window, 1, columnOf(*window, "编号"), "0001");
  ASSERT_TRUE(prompter().done());
  EXPECT_FALSE(prompter().asked().last().detail.isEmpty())
      << "the engine's words under the message";
  // 0002 is still stored once, so the change was not saved.
  EXPECT_EQ(db().scalar("select count(*) from 设备 where 编号 = '0002'").toInt(), 1);
}

TEST_P(GridValuesShown, ANewRecordWithoutItsRequiredColumnIsRefusedInTheSaveChecksWords) {
  dict->createTable("仓库", {{"编号", "varchar(10) PRIMARY KEY"}, {"名称", "varchar(20) NOT NULL"}},
                    {{"K1", "一号库"}});
  dict->addApplication("仓库管理", "仓库");
  const struct {
    const char* caption;  // of 名称 in the dictionary
    const char* message;
    ui::Icon icon;
  } cases[] = {
      {nullptr, "【名称】字段不能为空,请检查!", ui::Icon::Error},
      {"仓库名称", "名称(仓库名称)字段不能为空,请检查!", ui::Icon::Warning},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Added in the second case and kept for later opens; with the caption the message names
    // 名称(仓库名称) and is a warning instead of an error.
    if (c.caption) dict->addField("仓库管理", "名称", {{"Cfield", c.caption}});
    auto window = open({}, "仓库管理", "仓库");
    window->findChild<QAction*>("add")->trigger();
    // The new record is the grid's last row.
    const int newRow = window->grid()->model()->rowCount() - 1;
    typeIntoCell(*window, newRow, columnOf(*window, "编号"), "K2");
    prompter().expectMessage("系统提示", c.message, c.icon);
    window->findChild<QAction*>("N82")->trigger();  // 第一条: leaving the record saves it
    ASSERT_TRUE(prompter().done());
    EXPECT_FALSE(prompter().asked().last().detail.isEmpty());
    // Only K1 is stored.
    EXPECT_EQ(db().scalar("select count(*) from 仓库").toInt(), 1);
    // Drops the refused insert before the next case.
    window->records()->cancel();
  }
}

TEST_P(GridValuesShown, ATypedTextLongerThanItsColumnIsRefusedNamingTheField) {
  auto window = open();
  prompter().expectMessage("系统提示",
                           "【备注】字段内容太长: 最多可输入20个字符, 现在是2000个字符,请检查!",
                           ui::Icon::Warning);
  // 2000 characters against the declared 20 of 备注; the message gives both counts.
  typeIntoCell(*window, 0, columnOf(*window, "备注"), QString(2000, u'长'));
  ASSERT_TRUE(prompter().done());
  // 0001's 备注 is still null.
  EXPECT_TRUE(db().scalar("select 备注 from 设备 where 编号 = '0001'").isNull());
}

// Each test runs once per library kind, named through libraryKindName.
INSTANTIATE_TEST_SUITE_P(Engines, GridValuesShown, test::kLibraryKinds, test::libraryKindName);

}  // namespace
