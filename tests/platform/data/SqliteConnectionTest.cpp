/*
 * Exercises Connection over a SQLite library file. It covers WAL creation, Jet and SQL Server
 * style functions, named parameters stored as ISO text, dialect-built tables, engine error texts,
 * transactions and two connections sharing one file. Each fixture test creates a fresh library in
 * a temporary folder. Later connections to the same file use the same string from libraryAt. One
 * unfixtured test only checks that a SQL Server open reaches a driver.
 */
#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <thread>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "support/EnginePrinter.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using qor::data::Connection;
using qor::data::ConnectionString;
using qor::data::DataError;
using qor::data::Engine;
using qor::test::errorOf;

namespace {

// Every connection in this file goes through here, so a second connection opens the file with the
// same string as the first.
QString libraryAt(const QString& path) { return ConnectionString::libraryFile(path, "40925316"); }

class SqliteConnection : public ::testing::Test {
 protected:
  void SetUp() override { db.create(libraryAt(path)); }
  qor::test::TempDir dir;
  // Initialized from dir, which is declared first and so already exists.
  QString path = dir.file("test.qor");
  Connection db;
};

}  // namespace

TEST_F(SqliteConnection, NewLibraryIsASqliteFileInWalMode) {
  EXPECT_TRUE(db.isOpen());
  EXPECT_EQ(db.engine(), Engine::SQLite);
  EXPECT_EQ(db.connectionString(), libraryAt(path));
  EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString(), "wal");
  db.exec("create table t (a int)");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(15), QByteArray("SQLite format 3"));
}

TEST_F(SqliteConnection, FunctionsOfJetAndSqlServerWork) {
  // Pairs of expression and expected result; a null QVariant means SQL NULL is expected. For
  // example str puts a space before a positive number (" 12") but not before -1.5. mid counts from
  // 1, so mid('abcdef', 2, 3) is "bcd", and a start past the end gives "". length(now()) is 19,
  // the width of "yyyy-MM-dd HH:mm:ss".
  const QList<QPair<QString, QVariant>> cases = {
      {"year('2006-03-04')", 2006},
      {"month('2006-03-04 10:00:00')", 3},
      {"day('2006-3-4')", 4},
      {"year('no date')", QVariant()},
      {"year(null)", QVariant()},
      {"str(12)", " 12"},
      {"str(-1.5)", "-1.5"},
      {"ltrim(str(year('2006-03-04')))", "2006"},
      {"len('办公设备')", 4},
      // LEFT and RIGHT are join words to SQLite's parser: the functions are called quoted.
      {"\"left\"('办公设备', 2)", "办公"},
      {"\"right\"('abcdef', 2)", "ef"},
      {"\"RIGHT\"('ab', 5)", "ab"},
      {"mid('abcdef', 2, 3)", "bcd"},
      {"mid('abcdef', 3)", "cdef"},
      {"mid('abc', 9, 2)", ""},
      {"mid(null, 1, 2)", QVariant()},
      {"ucase('straße é')", "STRASSE É"},
      {"lcase('ÀBC')", "àbc"},
      {"length(now())", 19},
      {"getdate() = now()", 1},
  };
  for (const auto& [expr, expected] : cases) {
    SCOPED_TRACE(expr.toStdString());
    const QVariant value = db.scalar("select " + expr);
    // Nullness is compared first and values then as text, so the integer 2006 matches the expected
    // 2006 whatever type the engine returns.
    EXPECT_EQ(value.isNull(), expected.isNull());
    if (!expected.isNull()) {
      EXPECT_EQ(value.toString(), expected.toString());
    }
  }
  // A start of 0 for mid is refused with this error rather than clamped.
  EXPECT_EQ(errorOf([&] { db.scalar("select mid('abc', 0, 1)"); }),
            "Invalid procedure call or argument");
}

TEST_F(SqliteConnection, NamedParametersAndIsoDates) {
  db.exec("create table t (Title varchar(20), Born DateTime, Day Date, Flag bit)");
  // Parameters bind by name, not by list order. Dates are stored as ISO text and true as 1, as the
  // concatenation below shows.
  const int rows = db.exec("insert into t values (:Title, :Born, :Day, :Flag)",
                           {{"Flag", true},
                            {"Day", QDate(2006, 3, 4)},
                            {"Title", "打印机"},
                            {"Born", QDateTime(QDate(2006, 3, 4), QTime(10, 5, 6))}});
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(db.scalar("select Born || '|' || Day || '|' || Flag from t").toString(),
            "2006-03-04 10:05:06|2006-03-04|1");
  EXPECT_EQ(db.scalar("select count(*) from t where Title = :t and Day = :d",
                      {{"t", "打印机"}, {"d", QDate(2006, 3, 4)}})
                .toInt(),
            1);
  // With no matching row, scalar returns an invalid QVariant rather than a valid null one.
  EXPECT_FALSE(db.scalar("select Title from t where Title = :t", {{"t", "none"}}).isValid());
  // A name used twice takes one value: 3 * 10 + 3 = 33.
  EXPECT_EQ(db.scalar("select :n * 10 + :n", {{"n", 3}}).toInt(), 33);

  const auto found = qor::data::openRecordset(db, "select Title from t where Day = :d",
                                              {{"d", QDate(2006, 3, 4)}});
  EXPECT_TRUE(found->isOpen());
  ASSERT_EQ(found->recordCount(), 1);
  EXPECT_EQ(found->value("Title").toString(), "打印机");
}

// The open must throw, since "no error" would mean it did not. The message must also not report a
// missing driver, so the failure comes from the connection attempt itself.
TEST(Connection, SqlServerIsReachedThroughFreeTds) {
  Connection db;
  const QString message =
      errorOf([&] { db.open(ConnectionString::sqlServer("127.0.0.1,9", "yey", "sa", "pw")); });
  EXPECT_NE(message, "no error");
  EXPECT_FALSE(message.contains("Driver not loaded")) << message.toStdString();
  EXPECT_FALSE(db.isOpen());
}

// columnType turns SQL Server types such as IDENTITY and bit into ones SQLite accepts. max(ID) of
// 3 shows numbering from 1. flagIsSet counts both 1 and -1 as set, giving 2 of 3 rows. tableExists
// matches names without regard to case.
TEST_F(SqliteConnection, ScriptTypesThroughTheDialectMakeWorkingTables) {
  const auto& d = db.dialect();
  db.exec("Create Table usys_dict(" + d.quote("ID") + " " +
          d.columnType("int IDENTITY(1,1) PRIMARY KEY") + ", " + d.quote("IsNull") + " " +
          d.columnType("bit") + " NULL)");
  db.exec("insert into usys_dict (" + d.quote("IsNull") + ") values (1)");
  db.exec("insert into usys_dict (" + d.quote("IsNull") + ") values (-1)");
  db.exec("insert into usys_dict (" + d.quote("IsNull") + ") values (0)");
  EXPECT_EQ(db.scalar("select max(ID) from usys_dict").toInt(), 3);
  EXPECT_EQ(
      db.scalar("select count(*) from usys_dict where " + d.flagIsSet(d.quote("IsNull"))).toInt(),
      2);
  EXPECT_EQ(db.tables(), QStringList{"usys_dict"});  // without sqlite_sequence
  EXPECT_TRUE(db.tableExists("USYS_DICT"));
  EXPECT_EQ(db.columns("usys_dict"), QStringList({"ID", "IsNull"}));
}

TEST_F(SqliteConnection, ErrorsCarryTheEnginesText) {
  // The engine's own text comes through unchanged, with or without bound parameters.
  EXPECT_EQ(errorOf([&] { db.exec("select * from nosuch"); }), "no such table: nosuch");
  EXPECT_EQ(errorOf([&] {
              db.scalar("select * from nosuch where a = :a", {{"a", 1}});
            }),
            "no such table: nosuch");
}

TEST_F(SqliteConnection, TransactionsCommitAndRollBack) {
  db.exec("create table t (a int)");
  db.beginTransaction();
  db.exec("insert into t values (1)");
  db.rollback();
  db.beginTransaction();
  db.exec("insert into t values (2)");
  db.commit();
  // The rolled-back 1 is gone and the committed 2 stays, so group_concat gives "2".
  EXPECT_EQ(db.scalar("select group_concat(a) from t").toString(), "2");
}

// In WAL mode a reader keeps the snapshot it took at its first read. The select before the other
// insert is what starts that snapshot; a plain begin alone does not. The second count stays 1
// until commit.
TEST_F(SqliteConnection, WriterIsNotLockedOutByAReader) {
  db.exec("create table t (a int)");
  db.exec("insert into t values (1)");
  Connection other;
  other.open(libraryAt(path));
  db.exec("begin");
  EXPECT_EQ(db.scalar("select count(*) from t").toInt(), 1);
  other.exec("insert into t values (2)");  // while the first connection reads
  EXPECT_EQ(db.scalar("select count(*) from t").toInt(), 1);
  db.exec("commit");
  EXPECT_EQ(db.scalar("select count(*) from t").toInt(), 2);
}

// other is made and used only on its own thread. It must wait for db's write lock instead of
// failing, so its busy wait has to outlast the pause below. otherError is read only after join.
TEST_F(SqliteConnection, SecondWriterWaitsForTheFirstTransaction) {
  db.exec("create table t (a int)");
  db.beginTransaction();
  db.exec("insert into t values (1)");
  QString otherError;
  std::thread writer([&] {
    try {
      Connection other;
      other.open(libraryAt(path));
      other.beginTransaction();
      other.exec("insert into t values (2)");
      other.commit();
    } catch (const DataError& e) {
      otherError = e.message();
    }
  });
  // Gives the thread time to reach its insert while db still holds the lock.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  db.commit();
  writer.join();
  EXPECT_EQ(otherError, "");
  EXPECT_EQ(db.scalar("select count(*) from t").toInt(), 2);
}
