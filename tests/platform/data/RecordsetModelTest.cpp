#include <gtest/gtest.h>

#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/data/RowWriter.h"
#include "support/SqliteLibrary.h"

using qor::data::Connection;
using qor::data::RecordState;
using qor::data::Recordset;
using qor::data::RecordsetModel;
using qor::data::RowWriter;
using Footer = qor::data::RecordsetModel::FooterKind;

namespace {

class RecordsetModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.exec("create table goods (id INTEGER PRIMARY KEY AUTOINCREMENT, name varchar(20), qty int, price float)");
    db.exec("insert into goods (name, qty, price) values ('bolt', 10, 1234.5), ('nut', 20, 0.25), "
            "('gear', null, 12), ('axle', 4, null)");
    rs.setSql("select * from goods order by id");
    rs.open();
  }
  qor::test::SqliteLibrary library;
  Connection& db = library.db;
  Recordset rs{db};
};

TEST_F(RecordsetModelTest, ShowsVisibleFieldsWithLabelsAndFormats) {
  rs.field(rs.fieldIndex("id")).visible = false;
  rs.field(rs.fieldIndex("name")).displayLabel = "名称";
  rs.field(rs.fieldIndex("price")).displayFormat = "#,##0.00";
  RecordsetModel model(rs);
  ASSERT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.fieldIndexOfColumn(0), rs.fieldIndex("name"));
  EXPECT_EQ(model.headerData(0, Qt::Horizontal), "名称");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal), "qty");
  EXPECT_EQ(model.data(model.index(0, 2)), "1,234.50");
  EXPECT_DOUBLE_EQ(model.data(model.index(0, 2), Qt::EditRole).toDouble(), 1234.5);
  EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

  rs.setSort("name");
  EXPECT_EQ(model.data(model.index(0, 0)), "axle") << "the model follows the Recordset";
  model.setSortIndicator(0, Qt::AscendingOrder);
  EXPECT_EQ(model.sortIndicator(0), Qt::AscendingOrder);
  model.setSortIndicator(0, std::nullopt);
  EXPECT_FALSE(model.sortIndicator(0).has_value());
}

TEST_F(RecordsetModelTest, FootersSummariseTheVisibleRows) {
  RecordsetModel model(rs);
  const int qty = 2, price = 3;
  model.setFooter(qty, Footer::Sum);
  model.setFooter(price, Footer::Average);
  model.setFooter(1, Footer::Count);
  EXPECT_EQ(model.footerValue(qty).toLongLong(), 34) << "nulls left out";
  EXPECT_DOUBLE_EQ(model.footerValue(price).toDouble(), (1234.5 + 0.25 + 12) / 3);
  EXPECT_EQ(model.footerValue(1).toInt(), 4);
  EXPECT_TRUE(model.footerValue(0).isNull()) << "no footer";

  rs.setFilter("qty >= 10");
  rs.setFiltered(true);
  EXPECT_EQ(model.footerValue(qty).toLongLong(), 30);
  EXPECT_EQ(model.footerValue(1).toInt(), 2);
  rs.first();
  rs.edit();
  rs.setValue("qty", 15);
  EXPECT_EQ(model.footerValue(qty).toLongLong(), 35) << "the record being edited counts as edited";
  rs.cancel();
  EXPECT_EQ(model.footerValue(qty).toLongLong(), 30);
}

TEST_F(RecordsetModelTest, EditsGoThroughTheRecordset) {
  RecordsetModel model(rs);
  EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable) << "auto number";
  ASSERT_TRUE(model.setData(model.index(1, 1), "nut M6"));
  EXPECT_EQ(rs.state(), RecordState::Browse);
  EXPECT_EQ(db.scalar("select name from goods where id = 2"), "nut M6");

  rs.insert();  // an untouched new row before nut, dropped when the grid edits another row
  ASSERT_EQ(model.rowCount(), 5);
  ASSERT_TRUE(model.setData(model.index(3, 2), 7));  // gear, below the new row
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(db.scalar("select qty from goods where id = 3").toInt(), 7);

  QString failure;
  QObject::connect(&model, &RecordsetModel::writeFailed, [&](const QString& message) { failure = message; });
  Connection other;
  other.open(library.connectionString);
  other.exec("delete from goods where id = 3");
  EXPECT_FALSE(model.setData(model.index(2, 1), "gone"));
  EXPECT_EQ(failure, RowWriter::rowNotFoundMessage());
  EXPECT_EQ(rs.state(), RecordState::Browse);

  Recordset aliased(db);
  aliased.setSql("select name as mc from goods");
  aliased.open();
  RecordsetModel readOnly(aliased);
  EXPECT_FALSE(readOnly.flags(readOnly.index(0, 0)) & Qt::ItemIsEditable);
}

}  // namespace
