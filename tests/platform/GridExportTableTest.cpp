#include <gtest/gtest.h>
#include <QHeaderView>
#include <QStandardItemModel>

#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExportTable.h"

using namespace qor::ui;
using qor::office::ExportColumnKind;

namespace {

// A grid of four rows and three columns, "r<row>c<column>" in each cell.
class GridExportTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.setHorizontalHeaderLabels(
        {QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("单价")});
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 3; ++column)
        model.setItem(row, column,
                      new QStandardItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
    grid.setModel(&model);
  }

  void select(int top, int left, int bottom, int right) {
    grid.selectionModel()->select(
        QItemSelection(model.index(top, left), model.index(bottom, right)),
        QItemSelectionModel::Select);
  }

  // The titles, then each row's cells.
  static QList<QStringList> contents(const GridExportTable& table) {
    QStringList titles;
    for (const auto& column : table.columns()) titles << column.title;
    QList<QStringList> rows{titles};
    for (int row = 0; row < table.rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < titles.size(); ++column) cells << table.text(row, column);
      rows << cells;
    }
    return rows;
  }

  QStandardItemModel model;
  DataGrid grid;
};

const QStringList kTitles = {QStringLiteral("编号"), QStringLiteral("名称"),
                             QStringLiteral("单价")};

QStringList row(int r) {
  return {QStringLiteral("r%1c0").arg(r), QStringLiteral("r%1c1").arg(r),
          QStringLiteral("r%1c2").arg(r)};
}

}  // namespace

TEST_F(GridExportTableTest, TwoSelectedRowsAreExportedAlone) {
  select(3, 0, 3, 2);
  select(1, 0, 1, 2);
  EXPECT_EQ(contents(GridExportTable(grid, GridPart::Selection)),
            (QList<QStringList>{kTitles, row(1), row(3)}));
  // The whole grid all the same when asked for.
  EXPECT_EQ(GridExportTable(grid, GridPart::Whole).rowCount(), 4);
}

TEST_F(GridExportTableTest, OneSelectedRowOrCellExportsTheWholeGrid) {
  const QList<QStringList> whole = {kTitles, row(0), row(1), row(2), row(3)};
  select(2, 0, 2, 2);
  EXPECT_EQ(contents(GridExportTable(grid, GridPart::Selection)), whole);
  grid.clearSelection();
  select(1, 1, 1, 1);
  EXPECT_EQ(contents(GridExportTable(grid, GridPart::Selection)), whole);
}

TEST_F(GridExportTableTest, ABlockOfCellsExportsItsRowsAndColumns) {
  select(1, 1, 2, 2);
  EXPECT_EQ(contents(GridExportTable(grid, GridPart::Selection)),
            (QList<QStringList>{{QStringLiteral("名称"), QStringLiteral("单价")},
                                {QStringLiteral("r1c1"), QStringLiteral("r1c2")},
                                {QStringLiteral("r2c1"), QStringLiteral("r2c2")}}));
}

TEST_F(GridExportTableTest, ColumnsGoInTheirOnScreenOrderWithoutHiddenOnesAndPicturesMarked) {
  grid.horizontalHeader()->moveSection(2, 0);
  grid.setColumnHidden(0, true);
  grid.setPictureColumn(1);
  model.setData(model.index(0, 2), 12.5, Qt::EditRole);
  const GridExportTable table(grid, GridPart::Whole);
  const auto columns = table.columns();
  ASSERT_EQ(columns.size(), 2);
  EXPECT_EQ(columns[0].title, QStringLiteral("单价"));
  EXPECT_EQ(columns[0].kind, ExportColumnKind::Value);
  EXPECT_EQ(columns[1].title, QStringLiteral("名称"));
  EXPECT_EQ(columns[1].kind, ExportColumnKind::Picture);
  EXPECT_EQ(table.value(0, 0), QVariant(12.5));
  EXPECT_FALSE(table.value(0, 1).isValid());
}
