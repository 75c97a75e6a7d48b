/*
 * Checks behaviour tied to SQLite storage: how declared column types and text cells map to field
 * kinds and Qt values, how dates are written back as ISO text, how keyless rows stored in other
 * date spellings are still found, how text typed into numeric columns is converted or refused,
 * that a loaded Recordset does not block a second writer, and that SQLite's own error text reaches
 * the caller. Each test works on a fresh library from SqliteLibrary and creates its own table.
 */
#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>

#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "support/ErrorOf.h"
#include "support/FieldKindPrinter.h"
#include "support/SqliteLibrary.h"

using qor::data::Connection;
using qor::data::DataError;
using qor::data::FieldKind;
using qor::data::Recordset;
using qor::test::errorOf;

namespace {

class RecordsetOnSqlite : public ::testing::Test {
 protected:
  qor::test::SqliteLibrary library;
  Connection& db = library.db;
};

TEST_F(RecordsetOnSqlite, IsoTextBecomesDatesAndOddCellsStayAsStored) {
  db.exec(
      "create table log (id INTEGER PRIMARY KEY AUTOINCREMENT, day date, at datetime, tm time, "
      "n int, label varchar(10), amount numeric(10,2))");
  // The second row holds values SQLite keeps as given despite the declared types: 'n/a' in a date
  // column, 'many' in an int column and a bare date in a datetime column.
  db.exec(
      "insert into log (day, at, tm, n, label, amount) values "
      "('2024-02-29', '2024-02-29 13:45:06', '08:30:00', 7, 12, 3.25), "
      "('n/a', '2024-03-01', '08:30', 'many', null, null)");
  Recordset rs(db);
  // The two expressions have no declared column behind them; the kinds expected below are Integer
  // for n * 2 and String for the concatenation.
  rs.setSql("select *, n * 2 as twice, label || 'x' as tagged from log order by id");
  rs.open();
  const struct {
    const char* field;
    FieldKind kind;
  } kinds[] = {{"id", FieldKind::AutoInc},    {"day", FieldKind::Date},
               {"at", FieldKind::DateTime},   {"tm", FieldKind::Time},
               {"n", FieldKind::Integer},     {"amount", FieldKind::BCD},
               {"twice", FieldKind::Integer}, {"tagged", FieldKind::String}};
  for (const auto& k : kinds) EXPECT_EQ(rs.field(rs.fieldIndex(k.field)).kind, k.kind) << k.field;
  EXPECT_EQ(rs.field(rs.fieldIndex("amount")).scale, 2);
  EXPECT_TRUE(rs.field(rs.fieldIndex("id")).readOnly);
  EXPECT_FALSE(rs.canModify()) << "expressions make it read-only";

  EXPECT_EQ(rs.value("day"), QVariant(QDate(2024, 2, 29)));
  EXPECT_EQ(rs.value("at"), QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 6))));
  EXPECT_EQ(rs.value("tm"), QVariant(QTime(8, 30)));
  EXPECT_EQ(rs.value("label"), QVariant(QString("12")))
      << "a number in a text column reads as text";
  EXPECT_EQ(rs.value("twice").toInt(), 14);
  rs.next();
  EXPECT_EQ(rs.value("day"), QVariant(QString("n/a")))
      << "text that is no date is handed out as stored";
  // A date alone in a datetime column reads as midnight of that day.
  EXPECT_EQ(rs.value("at"), QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0))));
  EXPECT_EQ(rs.value("n"), QVariant(QString("many")));
  EXPECT_TRUE(rs.value("label").isNull());
  // Sorting on day mixes a QDate with the text 'n/a', and the date row comes first.
  rs.setSort("day");
  EXPECT_EQ(rs.valueAt(0, rs.fieldIndex("day")), QVariant(QDate(2024, 2, 29)));
}

TEST_F(RecordsetOnSqlite, DatesAreWrittenAsIsoText) {
  db.exec("create table log (id INTEGER PRIMARY KEY AUTOINCREMENT, day date, at datetime)");
  Recordset rs(db);
  rs.setSql("select * from log");
  rs.open();
  rs.append();
  rs.setValue("day", QDate(2025, 12, 31));
  // A datetime given as text is stored as ISO text and read back as a QDateTime after the post.
  rs.setValue("at", "2025-12-31 23:59:58");
  rs.post();
  EXPECT_EQ(rs.value("at"), QVariant(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58))));
  EXPECT_EQ(db.scalar("select day || '|' || at from log"), "2025-12-31|2025-12-31 23:59:58");
  // The first auto-number in an empty table is 1, and it is read back into the record.
  EXPECT_EQ(rs.value("id").toInt(), 1);
  rs.edit();
  rs.setValue("at", "2024-05-01");
  rs.post();
  EXPECT_EQ(db.scalar("select at from log"), "2024-05-01")
      << "a date typed into a date-and-time column is stored as the date alone";
  EXPECT_EQ(rs.value("at"), QVariant(QDateTime(QDate(2024, 5, 1), QTime(0, 0))));
}

// Other programs and older versions spell dates their own way; a table without a key
// still finds such a row by its original values.
TEST_F(RecordsetOnSqlite, KeylessRowsWithDatesInOtherSpellingsCanBeChangedAndDeleted) {
  db.exec("create table visits (who varchar(10), at datetime, day date, tm time)");
  // Each row spells its dates and times differently from the form the Recordset writes: a date
  // with no time, a T separator, a datetime in a date column, fractional seconds, missing seconds.
  db.exec(
      "insert into visits values ('a', '2024-05-01', '2024-05-01', '08:30'), "
      "('b', '2024-05-01T13:45', '2024-05-01 00:00:00', '08:30:00'), "
      "('c', '2024-05-01 13:45:06.250', '2024-05-01', '08:30:00.5')");
  Recordset rs(db);
  rs.setSql("select * from visits order by who");
  rs.open();
  ASSERT_TRUE(rs.keyFields().isEmpty());
  // Each row is renamed on its own and any refusal is recorded; the cancel afterwards only
  // discards an edit left by a failed post.
  for (rs.first(); !rs.eof(); rs.next()) {
    const QString who = rs.value("who").toString();
    rs.edit();
    rs.setValue("who", who.toUpper());
    EXPECT_EQ(errorOf([&] { rs.post(); }), QString("(no error)")) << who.toStdString();
    rs.cancel();
  }
  EXPECT_EQ(db.scalar("select group_concat(who, ',') from (select who from visits order by who)"),
            "A,B,C");
  EXPECT_EQ(db.scalar("select at from visits where who = 'B'"), "2024-05-01T13:45")
      << "columns not changed keep their spelling";
  // After the renames, deleting the last row also needs its original values to match its stored
  // spellings.
  rs.last();
  ASSERT_EQ(errorOf([&] { rs.remove(); }), QString("(no error)"));
  EXPECT_EQ(db.scalar("select count(*) from visits").toInt(), 2);
}

TEST_F(RecordsetOnSqlite, TextForANumberIsReadAsOneOrRefused) {
  db.exec("create table goods (id INTEGER PRIMARY KEY AUTOINCREMENT, qty integer, price float)");
  Recordset rs(db);
  rs.setSql("select * from goods");
  rs.open();
  rs.append();
  // Surrounding spaces are accepted for an integer and "3.5" for a float; the typeof check below
  // shows qty is stored as an integer, not as text.
  rs.setValue("qty", " 12 ");
  rs.setValue("price", "3.5");
  // The refusal comes from setValue itself, so the row still posts with 12.
  ASSERT_EQ(errorOf([&] { rs.setValue("qty", "x"); }), QString("“x”不是字段“qty”的有效值"))
      << "text that is no number must not reach an integer column";
  rs.post();
  EXPECT_EQ(db.scalar("select typeof(qty) || '|' || qty || '|' || price from goods"),
            "integer|12|3.5");
}

TEST_F(RecordsetOnSqlite, ASecondConnectionWritesBesideAnOpenRecordset) {
  db.exec("create table goods (id INTEGER PRIMARY KEY AUTOINCREMENT, name varchar(20), qty int)");
  db.exec("insert into goods (name, qty) values ('bolt', 1), ('nut', 2)");
  Recordset rs(db);
  rs.setSql("select * from goods");
  rs.open();
  // The current record is nut, id 2.
  rs.last();

  Connection other;
  other.open(library.connectionString);
  QElapsedTimer timer;
  timer.start();
  other.exec("update goods set qty = 20 where name = 'nut'");
  other.exec("insert into goods (name, qty) values ('gear', 3)");
  EXPECT_LT(timer.elapsed(), 1000) << "the loaded Recordset holds no lock";

  rs.edit();  // by key: the other writer's change to qty does not get in the way
  rs.setValue("name", "nut M6");
  rs.post();
  EXPECT_EQ(db.scalar("select name || ':' || qty from goods where id = 2"), "nut M6:20");
  EXPECT_EQ(rs.value("qty").toInt(), 2) << "loaded values stay until requery";
  rs.requery();
  // requery reloads and now sees gear, and the current record stays on id 2 with the other
  // writer's qty.
  EXPECT_EQ(rs.recordCount(), 3);
  EXPECT_EQ(rs.value("qty").toInt(), 20);
  EXPECT_EQ(rs.value("name"), "nut M6") << "position kept by key";
}

TEST_F(RecordsetOnSqlite, ErrorsCarrySqliteText) {
  Recordset rs(db);
  rs.setSql("select * from missing");
  ASSERT_EQ(errorOf([&] { rs.open(); }), "no such table: missing")
      << "opening a missing table must fail";
  // A failed open leaves the Recordset closed, and navigating a closed Recordset throws.
  EXPECT_FALSE(rs.isOpen());
  EXPECT_THROW(rs.next(), DataError);
}

}  // namespace
