#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/DataGrid.h"
#include "support/SqliteLibrary.h"

using qor::data::Connection;
using qor::data::Recordset;
using qor::data::RecordsetModel;
using qor::ui::DataGrid;
using Footer = qor::data::RecordsetModel::FooterKind;

namespace {

// Thirty goods: qty 1..30, price qty * 100.5; a footer row of totals and one of averages.
class DataGridTest : public ::testing::Test {
 protected:
  static constexpr int kName = 1, kQty = 2, kPrice = 3;

  void SetUp() override {
    db.exec(
        "create table goods (id INTEGER PRIMARY KEY AUTOINCREMENT, name varchar(20), qty int, "
        "price float)");
    for (int i = 1; i <= 30; ++i)
      db.exec(QStringLiteral("insert into goods (name, qty, price) values ('item%1', %1, %2)")
                  .arg(i)
                  .arg(i * 100.5));
    rs.setSql("select * from goods order by id");
    rs.open();
    rs.field(rs.fieldIndex("price")).displayFormat = "#,##0.00";
    model = std::make_unique<RecordsetModel>(records);
    model->setFooter(kPrice, Footer::Sum);
    model->setFooter(kQty, Footer::Average);
    grid.setModel(model.get());
    grid.setFooterRowCount(2);
    grid.setFooterText(0, kName, QStringLiteral("合计"));
    grid.showFooterValue(0, kPrice);
    grid.showFooterValue(1, kQty);
    grid.resize(300, 240);
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }

  // The cell lies under its column, in the strip just below the viewport.
  void expectUnderColumn(int row, int column) {
    const QRect cell = grid.footerCellRect(row, column);
    EXPECT_EQ(cell.left(), grid.columnViewportPosition(column)) << column;
    EXPECT_EQ(cell.width(), grid.columnWidth(column)) << column;
    const QWidget* strip = grid.findChild<QWidget*>(QStringLiteral("footer"));
    ASSERT_NE(strip, nullptr);
    const QRect inGrid = cell.translated(grid.viewport()->pos());
    EXPECT_GE(inGrid.top(), strip->geometry().top());
    EXPECT_LE(inGrid.bottom(), strip->geometry().bottom());
  }

  qor::test::SqliteLibrary library;
  Connection& db = library.db;
  std::shared_ptr<Recordset> records = std::make_shared<Recordset>(db);
  Recordset& rs = *records;
  std::unique_ptr<RecordsetModel> model;
  DataGrid grid;
};

TEST_F(DataGridTest, FooterRowsShowTheValuesOfTheFilteredRowsUnderTheirColumns) {
  rs.setFilter("qty >= 25");
  rs.setFiltered(true);
  EXPECT_EQ(grid.footerText(0, kPrice), QStringLiteral("16,582.50")) << "in the field's format";
  EXPECT_EQ(grid.footerText(1, kQty), QStringLiteral("27.5")) << "an average keeps its fraction";
  EXPECT_EQ(grid.footerText(0, kName), QStringLiteral("合计"));
  EXPECT_EQ(grid.footerText(1, kPrice), QString()) << "a cell given nothing";

  const QWidget* strip = grid.findChild<QWidget*>(QStringLiteral("footer"));
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->isVisible());
  EXPECT_EQ(strip->y(), grid.viewport()->geometry().bottom() + 1);
  EXPECT_EQ(strip->height(), 2 * grid.verticalHeader()->defaultSectionSize());
  EXPECT_EQ(grid.footerCellRect(1, kQty).top(), grid.viewport()->height() + strip->height() / 2);
  expectUnderColumn(0, kPrice);

  // Scrolled sideways, the cells move with their columns.
  grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
  ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0);
  expectUnderColumn(0, kPrice);
  expectUnderColumn(1, kQty);
}

TEST_F(DataGridTest, TheLastRowScrollsIntoViewAboveTheFooter) {
  grid.scrollToBottom();
  QApplication::processEvents();
  const QRect last = grid.visualRect(model->index(model->rowCount() - 1, 0));
  EXPECT_LE(last.bottom(), grid.viewport()->height());
  EXPECT_GE(last.top(), 0);
}

TEST_F(DataGridTest, FooterFollowsEditsResizesMovesAndHiddenColumns) {
  ASSERT_TRUE(model->setData(model->index(0, kPrice), 0.5));  // was 100.5
  EXPECT_EQ(grid.footerText(0, kPrice), QStringLiteral("46,632.50"));

  grid.setColumnWidth(kName, 150);
  expectUnderColumn(0, kPrice);
  grid.horizontalHeader()->moveSection(kPrice, 0);
  expectUnderColumn(0, kPrice);
  expectUnderColumn(1, kQty);

  grid.hideColumn(kQty);
  EXPECT_TRUE(grid.footerCellRect(1, kQty).isEmpty());
  expectUnderColumn(0, kName);
  EXPECT_EQ(grid.footerText(1, kQty), QStringLiteral("15.5"))
      << "the value stays for when it shows";

  const int viewportHeight = grid.viewport()->height();
  grid.setFooterRowCount(0);
  EXPECT_FALSE(grid.findChild<QWidget*>(QStringLiteral("footer"))->isVisible());
  EXPECT_EQ(grid.viewport()->height(),
            viewportHeight + 2 * grid.verticalHeader()->defaultSectionSize())
      << "the room is given back to the rows";
}

TEST_F(DataGridTest, FootersLineUpUnderBandedTitlesAndReadOnlyColumns) {
  const int singleBand = grid.horizontalHeader()->height();
  rs.field(rs.fieldIndex("qty")).displayLabel = QStringLiteral("商品|数量");
  rs.field(rs.fieldIndex("price")).displayLabel = QStringLiteral("商品|单价");
  model->refreshFields();
  grid.setColumnAccess(kPrice, qor::ui::ColumnAccess::ReadOnly);
  QApplication::processEvents();

  EXPECT_GT(grid.horizontalHeader()->height(), singleBand);
  EXPECT_EQ(grid.titleBandRect(kQty, 0), grid.titleBandRect(kPrice, 0));
  expectUnderColumn(0, kPrice);
  expectUnderColumn(1, kQty);
  const QWidget* strip = grid.findChild<QWidget*>(QStringLiteral("footer"));
  EXPECT_EQ(strip->y(), grid.viewport()->geometry().bottom() + 1);
  EXPECT_LE(strip->geometry().bottom(), grid.height()) << "the taller header pushes no footer out";
  EXPECT_EQ(grid.footerText(0, kPrice), QStringLiteral("46,732.50"));
}

TEST_F(DataGridTest, TitleClicksSortThroughTheOwnerAndCtrlClickRemovesTheSort) {
  grid.setTitleButton(kQty, qor::ui::TitleButton::Sort);
  // The owner's part: sort the rows by the field the title stands for.
  QObject::connect(&grid, &DataGrid::sortRequested, [&](int column, Qt::SortOrder order) {
    rs.setSort(rs.field(model->fieldIndexOfColumn(column)).name +
               (order == Qt::AscendingOrder ? " ASC" : " DESC"));
  });
  QObject::connect(&grid, &DataGrid::sortCleared, [&](int) { rs.setSort(QString()); });
  QHeaderView* titles = grid.horizontalHeader();
  const auto clickTitle = [&](Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, modifiers,
                      QPoint(titles->sectionViewportPosition(kQty) + 10, titles->height() / 2));
  };
  const auto firstQty = [&] { return model->index(0, kQty).data().toInt(); };

  clickTitle({});
  clickTitle({});
  EXPECT_EQ(firstQty(), 30);
  EXPECT_EQ(grid.sortMarker(kQty), qor::ui::SortMarker::Descending)
      << "the marker outlives the model's reset";
  clickTitle(Qt::ControlModifier);
  EXPECT_EQ(rs.sort(), QString());
  EXPECT_EQ(grid.sortMarker(kQty), qor::ui::SortMarker::None);
  EXPECT_EQ(firstQty(), 1);
}

}  // namespace
