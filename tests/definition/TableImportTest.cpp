/*
 * Checks how tables from another database are imported into the library: first the pure helpers
 * behind the import statement, then whole imports from an Access file and an Excel workbook on
 * each library engine. The TableImport fixture opens a source Connection from a connection string
 * and hands it to importTable, with the fresh library as the target. Its callback records each
 * table name it is asked about and answers with the test's replace flag. Results are checked
 * through the returned TableImportResult and by querying the target.
 */
#include <QDateTime>
#include <gtest/gtest.h>

#include "definition/ImportStatement.h"
#include "definition/TableImport.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"
#include "support/FieldKindPrinter.h"
#include "support/LibraryFixture.h"

namespace qor::test {

namespace {

using data::FieldKind;
using definition::ImportRows;

// Builds a source field from name, kind and size only, leaving every other member at its default.
data::Field field(const char* name, FieldKind kind, int size = 0) {
  data::Field f;
  f.name = QString::fromUtf8(name);
  f.kind = kind;
  f.size = size;
  return f;
}

TEST(ImportStatement, MapsEachSourceKindToItsColumnType) {
  // BCD of size 10 maps to varCHAR(12), two wider than its size; Smallint and Largeint map to
  // fixed varchar widths whatever their size.
  const QList<QPair<data::Field, QString>> cases = {
      {field("a", FieldKind::AutoInc), "int IDENTITY(1,1) PRIMARY KEY"},
      {field("a", FieldKind::Boolean), "bit"},
      {field("a", FieldKind::Memo), "Text"},
      {field("a", FieldKind::Graphic), "image"},
      {field("a", FieldKind::ParadoxOle), "image"},
      {field("a", FieldKind::Blob), "image"},
      {field("a", FieldKind::Integer), "INT"},
      {field("a", FieldKind::Currency), "money"},
      {field("a", FieldKind::Float), "NUMERIC"},
      {field("a", FieldKind::Date), "DATETIME"},
      {field("a", FieldKind::Time), "DATETIME"},
      {field("a", FieldKind::DateTime), "DATETIME"},
      {field("a", FieldKind::String, 40), "varCHAR(40)"},
      {field("a", FieldKind::Smallint), "varCHAR(6)"},
      {field("a", FieldKind::Largeint), "varCHAR(15)"},
      {field("a", FieldKind::BCD, 10), "varCHAR(12)"},
  };
  // The kind name is streamed so that a failure tells which case it was.
  for (const auto& [source, type] : cases)
    EXPECT_EQ(definition::importedColumnType(source), type) << data::fieldKindName(source.kind).toStdString();
}

TEST(ImportStatement, AddsTheFirstKeyNameTheSourceDoesNotUse) {
  // Names are compared without case: id already takes ID, so ID1 is used; with ID and Id1 taken,
  // ID2 is the first free name even though ID3 exists.
  EXPECT_EQ(definition::addedKeyName({"编号", "名称"}), "ID");
  EXPECT_EQ(definition::addedKeyName({"id", "名称"}), "ID1");
  EXPECT_EQ(definition::addedKeyName({"ID", "Id1", "ID3"}), "ID2");
}

TEST(ImportStatement, SheetNamesLoseTheirFirstDollar) {
  // Only the first $ is removed, wherever it is, so A$B$ becomes AB$.
  EXPECT_EQ(definition::importTargetName("设备$"), "设备");
  EXPECT_EQ(definition::importTargetName("A$B$"), "AB$");
  EXPECT_EQ(definition::importTargetName("Customers"), "Customers");
}

// Imports into a fresh library on each engine.
class TableImport : public LibraryTest {
 protected:
  data::Connection& db() { return library->connection(); }

  // replace answers every question importTable asks about an existing target, and asked keeps each
  // name it was asked about.
  definition::TableImportResult importFrom(const QString& connectionString, const QString& table,
                                           const QString& target, ImportRows rows = ImportRows::Copy,
                                           bool replace = true) {
    // The source connection lives only for this call, so the whole import happens inside it.
    data::Connection source;
    source.open(connectionString);
    return definition::importTable(source, table, db(), target, rows,
                                   [&](const QString& name) {
                                     asked << name;
                                     return replace;
                                   });
  }

  QStringList columnsOf(const QString& table) { return db().columns(table); }

  QStringList asked;
};

QString northwind() {
  // Access sample file under the source tree, opened with no extra options.
  return data::ConnectionString::libraryFile(QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/access/nwind.mdb"), {});
}

TEST_P(TableImport, AccessTableWithoutAutoNumberGetsAnIdKeyAndEveryRow) {
  const auto result = importFrom(northwind(), "Customers", "Customers");
  EXPECT_TRUE(result.imported);
  EXPECT_EQ(result.rows, 91);
  EXPECT_EQ(db().scalar("select count(*) from Customers").toInt(), 91);
  // Customers has no auto-number, so an ID column is added last.
  EXPECT_EQ(columnsOf("Customers").last().toLower(), "id");
  EXPECT_EQ(db().scalar("select CompanyName from Customers where CustomerID = 'ALFKI'").toString(),
            "Alfreds Futterkiste");
  // The distinct ID count equals the row count, so every imported row got its own key value.
  EXPECT_EQ(db().scalar("select count(distinct " + db().dialect().quote("ID") + ") from Customers").toInt(), 91);
}

// The auto-number stays the key (new numbers), money keeps its cents, yes/no stays yes/no.
TEST_P(TableImport, AccessAutoNumberStaysTheKeyAndMoneyKeepsItsCents) {
  const auto result = importFrom(northwind(), "Products", "产品");
  EXPECT_EQ(result.rows, 77);
  // Products keeps its own auto-number ProductID as the key, so no ID column is added.
  EXPECT_FALSE(columnsOf("产品").contains("ID", Qt::CaseInsensitive));
  const auto records = db().query("select * from " + db().dialect().quote("产品") +
                                  " where ProductName = 'Chef Anton''s Gumbo Mix'");
  ASSERT_EQ(records->recordCount(), 1);
  EXPECT_EQ(records->field(records->fieldIndex("ProductID")).kind, FieldKind::AutoInc);
  EXPECT_DOUBLE_EQ(records->value("UnitPrice").toDouble(), 21.35);
  EXPECT_EQ(records->value("Discontinued").toBool(), true);
}

TEST_P(TableImport, SheetBecomesATableWithoutTheDollarKeepingDatesAndChineseText) {
  const QString workbook = data::ConnectionString::excelWorkbook(
      QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign/设备.xlsx"));
  // The sheet name is the source table, and the target drops its $.
  const auto result = importFrom(workbook, "设备$", definition::importTargetName("设备$"));
  EXPECT_EQ(result.rows, 3);
  const auto records = db().query("select * from " + db().dialect().quote("设备") + " order by 1");
  ASSERT_EQ(records->recordCount(), 3);
  records->first();
  EXPECT_EQ(records->value("名称").toString(), "激光打印机");
  // Date and time values and the price's fraction must survive the copy from the sheet.
  EXPECT_EQ(records->value("登记时间").toDateTime(), QDateTime(QDate(2006, 3, 15), QTime(8, 30)));
  EXPECT_DOUBLE_EQ(records->value("价格").toDouble(), 2999.5);
  EXPECT_EQ(records->value("开始时间").toDateTime().time(), QTime(8, 30));
  EXPECT_EQ(records->value("ID").toInt(), 1);
}

TEST_P(TableImport, ExistingTableIsReplacedOnlyWhenTheAnswerIsYes) {
  db().exec("create table Shippers (a varchar(10))");
  db().exec("insert into Shippers values ('旧的')");
  // Answering no keeps the old table and its row, and the callback is asked exactly once.
  const auto kept = importFrom(northwind(), "Shippers", "Shippers", ImportRows::Copy, false);
  EXPECT_FALSE(kept.imported);
  EXPECT_EQ(asked, QStringList{"Shippers"});
  EXPECT_EQ(db().scalar("select a from Shippers").toString(), "旧的");

  // TableOnly with yes replaces the structure but copies no rows, so the result counts 0 rows.
  const auto replaced = importFrom(northwind(), "Shippers", "Shippers", ImportRows::TableOnly, true);
  EXPECT_TRUE(replaced.imported);
  EXPECT_EQ(replaced.rows, 0);
  EXPECT_TRUE(db().hasColumn("Shippers", "CompanyName"));
  EXPECT_EQ(db().scalar("select count(*) from Shippers").toInt(), 0);
}

// The source is read before the old table goes: one that cannot be read leaves it.
TEST_P(TableImport, UnreadableSourceLeavesTheExistingTable) {
  db().exec("create table 旧表 (a varchar(10))");
  db().exec("insert into 旧表 values ('x')");
  // The source table does not exist, so importTable throws DataError, and the old table still
  // holds its row afterwards.
  EXPECT_THROW(importFrom(northwind(), "无此表", "旧表"), data::DataError);
  EXPECT_EQ(db().scalar("select a from " + db().dialect().quote("旧表")).toString(), "x");
}

// Runs every import test once per library kind.
INSTANTIATE_TEST_SUITE_P(Engines, TableImport, kLibraryKinds, libraryKindName);

}  // namespace

}  // namespace qor::test
