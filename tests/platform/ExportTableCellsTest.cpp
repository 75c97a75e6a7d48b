#include <gtest/gtest.h>
#include <QTableView>
#include <memory>

#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/office/RecordsetTable.h"
#include "platform/ui/GridExportTable.h"
#include "support/SqliteLibrary.h"

using namespace qor;
using office::TypedCell;

namespace {

bool sameCell(const std::optional<TypedCell>& a, const std::optional<TypedCell>& b) {
  if (!a || !b) return !a && !b;
  return a->type == b->type && a->number == b->number && a->julianDay == b->julianDay &&
         a->msOfDay == b->msOfDay;
}

// Each cell's typed value is the one its value gives, its shown text its text.
void expectCellsAsTheirValuesAndTexts(const office::ExportTable& table) {
  QString scratch;
  for (int row = 0; row < table.rowCount(); ++row)
    for (int column = 0; column < table.columns().size(); ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
      EXPECT_TRUE(sameCell(table.typedValue(row, column),
                           table.office::ExportTable::typedValue(row, column)));
      if (table.columns()[column].kind != office::ExportColumnKind::Picture) {
        EXPECT_EQ(table.shownText(row, column, scratch).toString(), table.text(row, column));
      }
    }
}

}  // namespace

// What the export tables read from the Recordset's column store is what they give from the
// cells' values: the grid's table the model's display text (masks included), the data
// source's the plain text; for every kind, nulls, values their column's kind does not take,
// dates a workbook cannot hold, a sorted view and the record being edited.
TEST(ExportTableCells, ReadFromTheColumnStoreAsFromTheirValues) {
  test::SqliteLibrary library;
  library.db.exec(QStringLiteral(
      "create table 设备 (id INTEGER PRIMARY KEY AUTOINCREMENT, 名称 varchar(20), 说明 text, "
      "数量 int, 总数 bigint, 单价 float, 金额 money, 在用 bit, 购入 date, 时刻 datetime, "
      "时间 time, 照片 image)"));
  library.db.exec(QStringLiteral(
      "insert into 设备 (名称, 说明, 数量, 总数, 单价, 金额, 在用, 购入, 时刻, 时间, 照片) values "
      "('打印机', '第一行\r\n第二行', 2, 9007199254740993, 1234.5, 12.5, 1, '2006-03-04', "
      "  '2006-03-04 08:30:15.250', '23:59:59', x'0102'), "
      "(null, null, null, null, null, null, null, null, null, null, null), "
      "('旧', '', 'x', 'y', 'z', 0, 0, '1850-01-01', '1899-12-30 00:00:00', 'noon', null), "
      "('扫描仪', 'a', -1, 0, 0.1, -0.005, 0, '2024-01-02', '2024-01-02 00:00:00', "
      "  '00:00:00', null)"));
  auto records = std::make_shared<data::Recordset>(library.db);
  records->setSql(QStringLiteral("select * from 设备"));
  records->open();
  records->field(records->fieldIndex(QStringLiteral("单价"))).displayFormat =
      QStringLiteral("￥#,##0.00");
  records->setSort(QStringLiteral("id DESC"));
  records->locate(QStringLiteral("名称"), QStringLiteral("打印机"));
  records->edit();
  records->setValue(QStringLiteral("数量"), 7);
  data::RecordsetModel model(records);
  QTableView grid;
  grid.setModel(&model);

  const ui::GridExportTable table(grid, ui::GridPart::Whole);
  ASSERT_EQ(table.rowCount(), 4);
  expectCellsAsTheirValuesAndTexts(table);
  EXPECT_EQ(table.typedValue(3, 3)->number, 7);  // the edited value
  expectCellsAsTheirValuesAndTexts(office::RecordsetTable(*records));
}
