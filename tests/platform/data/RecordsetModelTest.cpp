/*
 * Checks that RecordsetModel presents a shared Recordset as a Qt table: visible fields become
 * columns with their labels and display formats, footers summarise the rows the Recordset
 * currently shows, grid edits are written through the Recordset, and a QTableView keeps its
 * current cell and selection across posts, inserts and deletes. Each test gets a fresh SQLite
 * library holding four goods rows, opened in id order. The model and the test drive the same
 * Recordset through the shared pointer, so a change made directly on rs must show up in the model
 * without any call on the model.
 */
#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <functional>

#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/data/RowWriter.h"
#include "support/SqliteLibrary.h"

using qor::data::Connection;
using qor::data::DataError;
using qor::data::Recordset;
using qor::data::RecordsetModel;
using qor::data::RecordState;
using qor::data::RowWriter;
using Footer = qor::data::RecordsetModel::FooterKind;

namespace {

// The four rows are bolt, nut, gear and axle with ids 1 to 4; gear has a null qty and axle a null
// price, and the footer tests rely on both.
class RecordsetModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.exec(
        "create table goods (id INTEGER PRIMARY KEY AUTOINCREMENT, name varchar(20), qty int, "
        "price float)");
    db.exec(
        "insert into goods (name, qty, price) values ('bolt', 10, 1234.5), ('nut', 20, 0.25), "
        "('gear', null, 12), ('axle', 4, null)");
    rs.setSql("select * from goods order by id");
    rs.open();
  }
  qor::test::SqliteLibrary library;
  // db refers into library, so library must be declared first.
  Connection& db = library.db;
  // The model is handed the shared pointer while the tests use rs; records is declared before rs
  // so the reference binds to a live object.
  std::shared_ptr<Recordset> records = std::make_shared<Recordset>(db);
  Recordset& rs = *records;
};

TEST_F(RecordsetModelTest, ShowsVisibleFieldsWithLabelsAndFormats) {
  rs.field(rs.fieldIndex("id")).visible = false;
  rs.field(rs.fieldIndex("name")).displayLabel = "名称";
  rs.field(rs.fieldIndex("price")).displayFormat = "#,##0.00";
  // With id hidden, model column 0 is name, 1 is qty and 2 is price; the column numbers below are
  // visible columns, not field indexes.
  RecordsetModel model(records);
  ASSERT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.fieldIndexOfColumn(0), rs.fieldIndex("name"));
  EXPECT_EQ(model.headerData(0, Qt::Horizontal), "名称");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal), "qty");
  // The display role applies the displayFormat, while EditRole hands back the raw number.
  EXPECT_EQ(model.data(model.index(0, 2)), "1,234.50");
  EXPECT_DOUBLE_EQ(model.data(model.index(0, 2), Qt::EditRole).toDouble(), 1234.5);
  EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

  // Sorting the Recordset directly reorders what the model shows.
  rs.setSort("name");
  EXPECT_EQ(model.data(model.index(0, 0)), "axle") << "the model follows the Recordset";
  // setSortIndicator marks the header through InitialSortOrderRole; whether it also sorts is not
  // checked here.
  model.setSortIndicator(1, Qt::DescendingOrder);  // qty
  EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::InitialSortOrderRole),
            int(Qt::DescendingOrder));
  rs.field(rs.fieldIndex("name")).visible = false;
  // After name is hidden the columns are qty and price, so the marker set on column 1 (qty) must
  // now read on column 0.
  model.refreshFields();
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::InitialSortOrderRole), int(Qt::DescendingOrder))
      << "the marker moves with its field when a column before it is hidden";
  EXPECT_FALSE(model.headerData(1, Qt::Horizontal, Qt::InitialSortOrderRole).isValid());
  // nullopt clears the marker.
  model.setSortIndicator(0, std::nullopt);
  EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::InitialSortOrderRole).isValid());
}

TEST_F(RecordsetModelTest, FootersSummariseTheVisibleRows) {
  RecordsetModel model(records);
  // No field is hidden here, so columns equal field indexes: 0 id, 1 name, 2 qty, 3 price.
  const int qty = 2, price = 3;
  model.setFooter(qty, Footer::Sum);
  model.setFooter(price, Footer::Average);
  model.setFooter(1, Footer::Count);
  // 10 + 20 + 4 = 34; gear's null qty is skipped rather than counted as zero.
  EXPECT_EQ(model.footerValue(qty).toLongLong(), 34) << "nulls left out";
  // The average divides by the three non-null prices, not by all four rows.
  EXPECT_DOUBLE_EQ(model.footerValue(price).toDouble(), (1234.5 + 0.25 + 12) / 3);
  // Every name is filled, so all four rows count.
  EXPECT_EQ(model.footerValue(1).toInt(), 4);
  EXPECT_TRUE(model.footerValue(0).isNull()) << "no footer";

  // The filter alone changes nothing; the footers follow once setFiltered(true) applies it,
  // leaving bolt and nut: 10 + 20 = 30.
  rs.setFilter("qty >= 10");
  rs.setFiltered(true);
  EXPECT_EQ(model.footerValue(qty).toLongLong(), 30);
  EXPECT_EQ(model.footerValue(1).toInt(), 2);
  rs.first();
  rs.edit();
  rs.setValue("qty", 15);
  // bolt's 10 replaced by the unposted 15 gives 15 + 20 = 35.
  EXPECT_EQ(model.footerValue(qty).toLongLong(), 35) << "the record being edited counts as edited";
  rs.cancel();
  // cancel restores bolt's stored 10, so the sum is back to 30.
  EXPECT_EQ(model.footerValue(qty).toLongLong(), 30);
}

// The footers follow each change by the row's difference; after every step they must
// read what a model that sums every row afresh reads.
TEST_F(RecordsetModelTest, FootersKeptUpToDateEqualAFreshSum) {
  RecordsetModel model(records);
  const int qty = 2, price = 3;
  // Builds a second model over the same Recordset, whose footers come from a pass over the current
  // rows, and compares every kind on qty and price, including null-ness and the formatted text.
  const auto expectFresh = [&](const char* step) {
    RecordsetModel fresh(records);
    for (const int column : {qty, price})
      for (const Footer kind : {Footer::Sum, Footer::Average, Footer::Count}) {
        const QVariant kept = model.footerValue(column, kind);
        const QVariant summed = fresh.footerValue(column, kind);
        EXPECT_EQ(kept.isNull(), summed.isNull()) << step;
        EXPECT_DOUBLE_EQ(kept.toDouble(), summed.toDouble())
            << step << ", column " << column << ", kind " << static_cast<int>(kind);
        EXPECT_EQ(model.footerText(column, kind), fresh.footerText(column, kind)) << step;
      }
  };
  // Moves to a 1-based record number, changes both columns and posts.
  const auto change = [&](int recNo, const QVariant& newQty, const QVariant& newPrice) {
    rs.setRecNo(recNo);
    rs.edit();
    rs.setValue("qty", newQty);
    rs.setValue("price", newPrice);
    rs.post();
  };
  // The baseline before any change, when both models read the same loaded rows.
  expectFresh("as read");
  // The steps run in order, each on the rows the previous one left: values changed, emptied and
  // filled, rows added with and without values, a deletion, both kinds of cancel and a filter.
  const struct {
    const char* step;
    std::function<void()> action;
  } steps[] = {
      {"a value changed", [&] { change(1, 11, 1234.75); }},
      {"a value emptied", [&] { change(2, QVariant(), QVariant()); }},
      {"an empty value filled", [&] { change(3, 7, 0.1); }},
      {"a row added",
       [&] {
         rs.append();
         rs.setValue("name", "cog");
         rs.setValue("qty", 3);
         rs.setValue("price", 0.2);
         rs.post();
       }},
      {"a row added empty",
       [&] {
         rs.append();
         rs.setValue("name", "pin");
         rs.post();
       }},
      {"a row deleted",
       [&] {
         // bolt is still record 1 in id order, so this deletes bolt.
         rs.first();
         rs.remove();
       }},
      {"an edit cancelled",
       [&] {
         rs.last();
         rs.edit();
         rs.setValue("qty", 99);
         // A cancelled edit must put the kept sums back to what they were before edit.
         rs.cancel();
       }},
      {"a new row cancelled",
       [&] {
         rs.append();
         rs.setValue("qty", 50);
         // The appended row's qty of 50 must drop out of the footers when the new row is
         // cancelled.
         rs.cancel();
       }},
      {"rows filtered out",
       [&] {
         // The rows left by now are nut (null qty), gear 7, axle 4, cog 3 and pin (null qty); this
         // filter leaves gear and axle, as the final count checks.
         rs.setFilter("qty >= 4");
         rs.setFiltered(true);
       }},
      {"a filtered row changed", [&] { change(1, 8, 2.5); }},
  };
  // Record numbers in the last step count within the filtered view, so change(1, ...) edits gear,
  // not the first stored row.
  for (const auto& step : steps) {
    step.action();
    expectFresh(step.step);
  }
  EXPECT_EQ(model.footerValue(qty, Footer::Count).toInt(), 2) << "gear and axle are left";
}

TEST_F(RecordsetModelTest, EditsGoThroughTheRecordset) {
  RecordsetModel model(records);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // Nothing is hidden, so column 0 is id, an auto-number, and it is not editable.
  EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable) << "auto number";
  // A grid setData edits, writes and posts in one step, leaving the Recordset browsing.
  ASSERT_TRUE(model.setData(model.index(1, 1), "nut M6"));
  EXPECT_EQ(rs.state(), RecordState::Browse);
  EXPECT_EQ(db.scalar("select name from goods where id = 2"), "nut M6");

  rs.insert();  // an untouched new row before nut, dropped when the grid edits another row
  ASSERT_EQ(model.rowCount(), 5);
  // With the new row at index 2, gear is row 3; once the edit moves off the untouched row it is
  // dropped, leaving four rows with gear back at row 2.
  ASSERT_TRUE(model.setData(model.index(3, 2), 7));  // gear, below the new row
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(db.scalar("select qty from goods where id = 3").toInt(), 7);

  QString failure;
  QObject::connect(&model, &RecordsetModel::writeFailed,
                   [&](const DataError& error) { failure = error.message(); });
  // A second connection deletes gear behind the model, so the grid's write finds no row: setData
  // returns false, reports through writeFailed and leaves the Recordset browsing instead of
  // editing.
  Connection other;
  other.open(library.connectionString);
  other.exec("delete from goods where id = 3");
  EXPECT_FALSE(model.setData(model.index(2, 1), "gone"));
  EXPECT_EQ(failure, RowWriter::rowNotFoundMessage());
  EXPECT_EQ(rs.state(), RecordState::Browse);

  // Aliased column names leave no base table to write to, so the model offers no editable cell.
  auto aliased = std::make_shared<Recordset>(db);
  aliased->setSql("select name as mc from goods");
  aliased->open();
  RecordsetModel readOnly(aliased);
  EXPECT_FALSE(readOnly.flags(readOnly.index(0, 0)) & Qt::ItemIsEditable);
}

// The grid window keeps the user's place across writes: a post changes one row, an insert
// or a delete moves the rows below it; only reloading, filtering and sorting start afresh.
TEST_F(RecordsetModelTest, CurrentCellAndSelectionSurviveWritesInARealTable) {
  RecordsetModel model(records);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QTableView view;
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setModel(&model);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Counts resets so the test can show that writes reach the view as row changes and only the sort
  // at the end resets the model.
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  // Checks that the current index is column 1 (name) of the given row, that exactly that row is
  // selected, and that the row still shows gear.
  const auto expectPlace = [&](int row, const char* after) {
    EXPECT_EQ(std::pair(view.currentIndex().row(), view.currentIndex().column()), std::pair(row, 1))
        << after;
    const QModelIndexList selected = view.selectionModel()->selectedRows();
    EXPECT_TRUE(selected.size() == 1 && selected.first().row() == row) << after;
    EXPECT_EQ(model.data(model.index(row, 1)), "gear") << after;
  };
  view.setCurrentIndex(model.index(2, 1));  // gear

  ASSERT_TRUE(model.setData(model.index(2, 2), 7));
  expectPlace(2, "a grid edit");
  // Record 3 is gear: a post made on the Recordset rather than through the grid must keep the
  // place too.
  rs.setRecNo(3);
  rs.edit();
  rs.setValue("price", 13.5);
  rs.post();
  expectPlace(2, "a post");
  EXPECT_EQ(model.data(model.index(2, 3), Qt::EditRole).toDouble(), 13.5);

  // Inserting anchor before bolt pushes gear down to row 3.
  rs.first();
  rs.insert();
  rs.setValue("name", "anchor");
  rs.post();
  expectPlace(3, "an insert above");
  EXPECT_EQ(model.data(model.index(0, 1)), "anchor");
  // Removing anchor brings gear back to row 2.
  rs.first();
  rs.remove();
  expectPlace(2, "a delete above");
  // The last record is axle; its cancelled edit must not move gear's row.
  rs.last();
  rs.edit();
  rs.setValue("qty", 5);
  rs.cancel();
  expectPlace(2, "a cancelled edit");
  EXPECT_EQ(resets.count(), 0);

  // A sort reorders every row, so the model resets instead of moving rows, still with four rows.
  rs.setSort("name DESC");
  EXPECT_EQ(resets.count(), 1) << "a sort starts afresh";
  EXPECT_EQ(model.rowCount(), 4);
}

}  // namespace
