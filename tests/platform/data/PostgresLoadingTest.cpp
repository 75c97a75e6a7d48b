/*
 * Tests Recordset loading from PostgreSQL: the field kind and value of each column type, named
 * parameters including a null and bytea, failures during a load, and visibility of an open
 * transaction. It also covers background loading, with an edit made and a close done while rows
 * are still arriving. The open helper builds a Recordset on db, sets its SQL and parameters, and
 * opens it, so a failing load throws from the helper.
 */
#include <gtest/gtest.h>
#include <QDateTime>
#include <QEventLoop>
#include <QTimeZone>
#include <QTimer>
#include <cmath>
#include <memory>

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "support/PgTestDatabase.h"

using qor::data::Connection;
using qor::data::DataError;
using qor::data::DataErrorKind;
using qor::data::FieldKind;
using qor::data::Recordset;

namespace {

class PostgresLoading : public qor::test::PgTest {
 protected:
  void SetUp() override {
    PgTest::SetUp();
    if (IsSkipped()) return;
    db.open(pg.connectionString());
  }

  // The caller owns the returned recordset. Tests read recordCount straight after this returns
  // without setting background loading.
  std::unique_ptr<Recordset> open(const QString& sql, const qor::data::Params& params = {}) {
    auto records = std::make_unique<Recordset>(db);
    records->setSql(sql, params);
    records->open();
    return records;
  }

  Connection db;
};

// Every type the loader reads as stored, a row of ordinary values, a row of edge values and
// a row of nulls. A uuid column beside them makes the server send the same rows as text.
TEST_F(PostgresLoading, EachTypeReadsTheSameInBinaryAndAsText) {
  db.exec(
      "create table kinds (n integer primary key, flag boolean, small smallint, whole integer, "
      "big bigint, single real, dbl double precision, money numeric(12,2), plain numeric, "
      "day date, at time, moment timestamp, zoned timestamptz, bytes bytea, memo text, "
      "title varchar(20), code char(5), tag uuid)");
  // Row 2 holds edge values: the smallint and bigint minima, -1e300, 1899-12-30, midnight, an
  // empty bytea, empty text and a full char(5). Row 3 is null in every column except the key.
  db.exec(
      "insert into kinds values "
      "(1, true, 12, 123456, 9000000000, 1.5, 0.1, 1234.56, 0.0001, '2024-02-29', '10:20:30.456', "
      "'2024-02-29 10:20:30.456', '2024-02-29 10:20:30+00', '\\x00ff41', '打印机说明', "
      "'激光打印机', 'ab', "
      "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'), "
      "(2, false, -32768, -2147483648, -9223372036854775808, -0.25, -1e300, -9999999999.99, "
      "-123456789.123456789, '1899-12-30', '00:00:00', '1969-07-20 20:17:40.123', "
      "'1969-07-20 20:17:40.5+00', '\\x', '', 'x', 'abcde', null), "
      "(3, null, null, null, null, null, null, null, null, null, null, null, null, null, null, "
      "null, "
      "null, null)");
  // timestamptz comes back as a local wall time. The expected value therefore converts the UTC
  // instant to local time and rebuilds it from the date and time alone.
  const QDateTime zoned1 = QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30), Qt::UTC).toLocalTime();
  const QDateTime zoned2 =
      QDateTime(QDate(1969, 7, 20), QTime(20, 17, 40, 500), Qt::UTC).toLocalTime();
  // Each row lists 17 values, one for each column before tag. char(5) 'ab' reads back padded as
  // "ab   ". -2147483647 - 1 writes the int minimum without an overflowing literal.
  const QList<QVariantList> expected = {
      {1, true, 12, 123456, 9000000000LL, 1.5, 0.1, 1234.56, 0.0001, QDate(2024, 2, 29),
       QTime(10, 20, 30, 456), QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30, 456)),
       QDateTime(zoned1.date(), zoned1.time()), QByteArray("\x00\xff\x41", 3), "打印机说明",
       "激光打印机", "ab   "},
      {2, false, -32768, -2147483647 - 1, std::numeric_limits<qint64>::min(), -0.25, -1e300,
       -9999999999.99, -123456789.123456789, QDate(1899, 12, 30), QTime(0, 0),
       QDateTime(QDate(1969, 7, 20), QTime(20, 17, 40, 123)),
       QDateTime(zoned2.date(), zoned2.time()), QByteArray(""), "", "x", "abcde"},
      {3, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
       QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
       QVariant(), QVariant()}};
  // numeric(12,2) reads as BCD, but numeric without a scale reads as Float.
  const QList<FieldKind> kinds = {FieldKind::Integer,  FieldKind::Boolean,  FieldKind::Smallint,
                                  FieldKind::Integer,  FieldKind::Largeint, FieldKind::Float,
                                  FieldKind::Float,    FieldKind::BCD,      FieldKind::Float,
                                  FieldKind::Date,     FieldKind::Time,     FieldKind::DateTime,
                                  FieldKind::DateTime, FieldKind::Blob,     FieldKind::Memo,
                                  FieldKind::String,   FieldKind::FixedChar};
  const QString columns =
      "n, flag, small, whole, big, single, dbl, money, plain, day, at, moment, zoned, bytes, "
      "memo, title, code";
  // The second pass appends tag, yet only the first 17 columns are compared, so the uuid value
  // itself is never checked.
  for (const QString& extra : {QString(), QStringLiteral(", tag")}) {
    SCOPED_TRACE(extra.isEmpty() ? "binary" : "text");
    const auto records = open("select " + columns + extra + " from kinds order by n");
    ASSERT_EQ(records->recordCount(), 3);
    for (int i = 0; i < kinds.size(); ++i) EXPECT_EQ(records->field(i).kind, kinds[i]) << i;
    // Field 7 is money, numeric(12,2), with scale 2; field 15 is title, varchar(20), with size 20.
    EXPECT_EQ(records->field(7).scale, 2);
    EXPECT_EQ(records->field(15).size, 20);
    for (int row = 0; row < 3; ++row)
      for (int i = 0; i < kinds.size(); ++i) {
        const QVariant value = records->valueAt(row, i);
        // Nullness is checked separately, so a null read as an empty value of the right type still
        // fails.
        EXPECT_EQ(value.isNull(), expected[row][i].isNull()) << row << " " << i;
        if (!expected[row][i].isNull()) {
          EXPECT_EQ(value, expected[row][i]) << row << " " << i;
        }
      }
  }
}

TEST_F(PostgresLoading, ParametersReachTheServerByName) {
  db.exec("create table item (id integer, name varchar(20), made date, done boolean, data bytea)");
  db.exec(
      "insert into item values (1, '打印机', '2024-01-02', true, '\\x0102'), "
      "(2, 'it''s', '2024-03-04', false, null), (3, null, null, null, null)");
  // Row 1 matches on made and data, and row 2 on name and done. Row 3's nulls compare as unknown,
  // and no row has id 99, so exactly ids 1 and 2 come back.
  const auto records = open(
      "select id from item where name = :名称 or made = :day or done = :done "
      "or data = :data or (:none::text is null and id = 99) order by id",
      {{"名称", "it's"},
       {"day", QDate(2024, 1, 2)},
       {"done", false},
       {"data", QByteArray("\x01\x02", 2)},
       {"none", QVariant()}});
  ASSERT_EQ(records->recordCount(), 2);
  EXPECT_EQ(records->valueAt(0, 0), 1);
  EXPECT_EQ(records->valueAt(1, 0), 2);
}

TEST_F(PostgresLoading, AFailedLoadSaysWhyAndTheConnectionGoesOn) {
  try {
    open("select * from missing_table");
    FAIL() << "no error";
  } catch (const DataError& error) {
    EXPECT_EQ(error.kind(), DataErrorKind::MissingTable);
    EXPECT_TRUE(error.message().contains("missing_table")) << error.message().toStdString();
  }
  try {
    // The division fails only when n reaches 3, after rows for 1 and 2 were produced, so the error
    // must surface from a load already under way.
    open("select 1 / (n - 3) from generate_series(1, 5) n");
    FAIL() << "no error";
  } catch (const DataError& error) {
    EXPECT_EQ(error.nativeCode(), "22012");  // division by zero, after the first rows
  }
  // The connection must still answer after both failed loads.
  EXPECT_EQ(db.scalar("select 41 + 1").toInt(), 42);
}

// A load inside a transaction sees the transaction's own changes.
TEST_F(PostgresLoading, LoadingSeesTheOpenTransaction) {
  db.exec("create table item (id integer)");
  db.beginTransaction();
  db.exec("insert into item values (7)");
  // The load runs inside db's transaction and sees the uncommitted row; after rollback the row is
  // gone.
  EXPECT_EQ(open("select id from item")->recordCount(), 1);
  db.rollback();
  EXPECT_EQ(open("select id from item")->recordCount(), 0);
}

TEST_F(PostgresLoading, InTheBackgroundTheFirstRowsComeAtOnceAndTheRestInOrder) {
  // The table must have enough rows that the first batch is smaller than the whole result.
  constexpr int kRows = 50000;
  db.exec("create table item (id integer primary key, name varchar(40))");
  db.exec(QStringLiteral("insert into item select i, 'item ' || i from generate_series(1, %1) i")
              .arg(kRows));
  Recordset records(db);
  records.setSql("select * from item order by id");
  records.setLoadInBackground(true);
  records.open();
  // open returns with only part of the rows: more than none and fewer than all.
  const int first = records.loadedRecordCount();
  EXPECT_GT(first, 0);
  EXPECT_LT(first, kRows);
  // Record 1, the row with id 1 that is checked at the end, is edited and posted while the rest is
  // still being read.
  records.setRecNo(1);
  records.edit();
  records.setValue("name", "changed while loading");
  records.post();
  // Waits for loadFinished, with a 20 second timer that also ends the loop. If the load never
  // finishes, the assertion below fails instead of the test hanging.
  if (records.isLoading()) {
    QEventLoop loop;
    QObject::connect(&records, &Recordset::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
  }
  ASSERT_FALSE(records.isLoading());
  ASSERT_EQ(records.recordCount(), kRows);
  // Sampling every 997th row checks the order: row r holds id r + 1, so row 997 holds 998.
  for (int row = 0; row < kRows; row += 997) EXPECT_EQ(records.valueAt(row, 0), row + 1);
  EXPECT_EQ(records.valueAt(kRows - 1, 0), kRows);
  EXPECT_EQ(db.scalar("select name from item where id = 1").toString(), "changed while loading");
}

// Closing before the rest has come stops the reading; the connection is not held up.
TEST_F(PostgresLoading, ClosingWhileLoadingLeavesTheConnectionUsable) {
  Recordset records(db);
  records.setSql("select i, repeat('x', 100) from generate_series(1, 200000) i");
  records.setLoadInBackground(true);
  records.open();
  // Closing straight after open, with most of the 200000 rows still unread, must leave db free for
  // the next query.
  records.close();
  EXPECT_EQ(db.scalar("select count(*) from generate_series(1, 10)").toInt(), 10);
}

}  // namespace
