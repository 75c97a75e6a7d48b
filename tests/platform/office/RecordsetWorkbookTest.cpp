#include <gtest/gtest.h>
#include <QDate>

#include "platform/data/Recordset.h"
#include "platform/data/engines/foreign/XlsxSheets.h"
#include "platform/office/RecordsetTable.h"
#include "support/SqliteLibrary.h"

using namespace qor;

namespace {

class RecordsetWorkbook : public ::testing::Test {
 protected:
  void SetUp() override {
    library.db.exec(
        QStringLiteral("create table 设备 (名称 varchar(20), 单价 float, 购入 date, 照片 image)"));
    library.db.exec(QStringLiteral("insert into 设备 values (:n, :p, :d, :b)"),
                    {{"n", "打印机"},
                     {"p", 1234.5},
                     {"d", QDate(2006, 3, 4)},
                     {"b", QByteArray("\x01\x02", 2)}});
    records.setSql(QStringLiteral("select * from 设备"));
    records.open();
    records.field(0).displayLabel = QStringLiteral("设备名称");  // not written: field names are
    records.field(1).displayFormat = QStringLiteral("￥#,##0.00");
  }

  std::vector<std::vector<QVariant>> written(office::XlsxCells cells) {
    const QString path = library.dir.file("设备.xlsx");
    office::writeRecordsetWorkbook(records, path, cells);
    const auto sheets = data::readXlsxSheets(path);
    EXPECT_EQ(sheets.at(0).name, QStringLiteral("sheet1"));
    return sheets.at(0).rows;
  }

  test::SqliteLibrary library;
  data::Recordset records{library.db};
};

}  // namespace

TEST_F(RecordsetWorkbook, FieldNamesThenValuesWithPicturesAsTheirWord) {
  const auto rows = written(office::XlsxCells::Typed);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<QVariant>{QStringLiteral("名称"), QStringLiteral("单价"),
                                            QStringLiteral("购入"), QStringLiteral("照片")}));
  EXPECT_EQ(rows[1], (std::vector<QVariant>{QStringLiteral("打印机"), 1234.5, QDate(2006, 3, 4),
                                            QStringLiteral("图象")}));
}

TEST_F(RecordsetWorkbook, TextOnlyWritesThePlainTextOfEveryValue) {
  const auto rows = written(office::XlsxCells::TextOnly);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], (std::vector<QVariant>{QStringLiteral("打印机"), QStringLiteral("1234.5"),
                                            QStringLiteral("2006-03-04"), QStringLiteral("图象")}));
}
