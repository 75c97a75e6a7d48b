/*
 * Checks that failures arrive as DataError with a kind, SQLite's extended result code as text, the
 * failing statement and a message. Each test gets a fresh library holding one row. expectKind runs
 * an action through dataErrorOf and checks kind and code together. It covers statement errors
 * through exec and load, a write lock held by another connection, a closed connection, and files
 * that cannot be opened as a library.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/LoadedRows.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

namespace qor::test {

namespace {

using data::Connection;
using data::DataErrorKind;

QString library(const QString& path) {
  return data::ConnectionString::libraryFile(path, QString());
}

// A library with a keyed table t(id, name not null) holding the row (1, 'a').
class SqliteErrorKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    db.create(library(path));
    db.exec("create table t (id integer primary key, name varchar(10) not null)");
    db.exec("insert into t values (1, 'a')");
  }

  // An ASSERT here returns only from the helper, so one missing error still lets the remaining
  // cases of the loop run.
  void expectKind(const std::function<void()>& action, DataErrorKind kind, const QString& code) {
    const auto error = dataErrorOf(action);
    ASSERT_TRUE(error.has_value()) << "no error";
    EXPECT_EQ(error->kind(), kind) << error->message().toStdString();
    EXPECT_EQ(error->nativeCode(), code) << error->message().toStdString();
  }

  TempDir dir;
  QString path = dir.file("lib.qor");
  Connection db;
};

// Missing table, missing column and bad syntax all share code 1, so the kind cannot come from the
// code alone. Each case runs through both exec and load, so the two paths must classify alike.
TEST_F(SqliteErrorKinds, StatementsFailWithTheKindOfTheirCause) {
  const struct {
    const char* sql;
    DataErrorKind kind;
    const char* code;  // SQLite's extended result code
  } cases[] = {
      {"select * from nosuch", DataErrorKind::MissingTable, "1"},
      {"select nosuch from t", DataErrorKind::MissingObject, "1"},
      {"update t set nosuch = 1", DataErrorKind::MissingObject, "1"},
      {"insert into t(nosuch) values (1)", DataErrorKind::MissingObject, "1"},
      {"selec 1", DataErrorKind::Statement, "1"},
      {"insert into t values (1, 'b')", DataErrorKind::Constraint, "1555"},   // primary key
      {"insert into t values (2, null)", DataErrorKind::Constraint, "1299"},  // not null
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    expectKind([&] { db.exec(c.sql); }, c.kind, c.code);
    expectKind([&] { db.load(c.sql); }, c.kind, c.code);
  }
}

// The failing statement goes with the error for the message box and the log; its values
// (a password, say) never do.
TEST_F(SqliteErrorKinds, TheFailingStatementTravelsWithoutItsValues) {
  const QString sql = "insert into t values (:id, :name)";
  // statement() keeps the placeholders; the bound name value must not leak into the message.
  const auto error = dataErrorOf([&] { db.exec(sql, {{"id", 1}, {"name", "40925316"}}); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->statement(), sql);
  EXPECT_FALSE(error->message().contains("40925316"));
  EXPECT_EQ(dataErrorOf([&] { db.load("select * from nosuch"); })->statement(),
            "select * from nosuch");
}

// other holds an open write transaction, so db's insert waits and then fails. Rollback comes
// before any ASSERT, so the lock is released even when a check fails.
TEST_F(SqliteErrorKinds, AWriteLockedByAnotherProgramIsBusyAfterTheWait) {
  Connection other;
  other.open(library(path));
  other.beginTransaction();
  other.exec("insert into t values (2, 'b')");
  const auto error = dataErrorOf([&] { db.exec("insert into t values (3, 'c')"); });
  other.rollback();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), DataErrorKind::Busy);
  EXPECT_EQ(error->nativeCode(), "5");
  EXPECT_TRUE(error->message().startsWith("资源库正被另一个程序锁定"))
      << error->message().toStdString();
}

TEST_F(SqliteErrorKinds, AStatementWithoutAConnectionIsConnectionLost) {
  db.close();
  // A closed connection gives ConnectionLost with an empty native code; tables() fails with its
  // own fixed text.
  expectKind([&] { db.scalar("select 1"); }, DataErrorKind::ConnectionLost, "");
  EXPECT_EQ(errorOf([&] { db.tables(); }), "数据库连接未打开");
}

// Files that are no library are refused when opened, with what is wrong with them.
TEST(SqliteOpening, FilesThatAreNoLibraryAreRefusedWithTheirCause) {
  TempDir dir;
  const QString damaged = dir.file("damaged.qor");
  {
    Connection db;
    db.create(library(damaged));
    db.exec("create table t (a varchar(10))");
    db.exec("insert into t values ('x')");
  }
  QByteArray bytes = readFile(damaged);
  ASSERT_GT(bytes.size(), 4096);
  bytes.replace(100, 400, QByteArray(400, '\xa5'));  // the first page's tree
  ASSERT_TRUE(writeFile(damaged, bytes));
  const QString text = dir.file("text.qor");
  // Begins with SQLite's header text and then filler, so a check of the header alone would not
  // refuse it.
  ASSERT_TRUE(writeFile(text, QByteArray("SQLite format 3\0", 16) + QByteArray(200, 'x')));
  const QString empty = dir.file("empty.qor");
  ASSERT_TRUE(writeFile(empty, QByteArray()));

  // A missing folder and a missing file in an existing folder give the same cause, so opening
  // never creates the file.
  const struct {
    QString path;
    const char* cause;
    const char* code;
  } cases[] = {
      {empty, "文件不是资源库数据库", "26"},
      {text, "文件不是资源库数据库", "26"},
      {damaged, "资源库文件已损坏", "11"},
      {"/nonexistent-folder-of-qor/lib.qor", "找不到文件", "14"},
      {dir.file("missing.qor"), "找不到文件", "14"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    Connection db;
    const auto error = dataErrorOf([&] { db.open(library(c.path)); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), DataErrorKind::CannotOpen);
    EXPECT_EQ(error->nativeCode(), c.code);
    EXPECT_TRUE(error->message().startsWith(QString::fromUtf8(c.cause)))
        << error->message().toStdString();
    // A failed open leaves the connection closed.
    EXPECT_FALSE(db.isOpen());
  }
  EXPECT_EQ(readFile(empty), QByteArray());  // not turned into an empty database
}

}  // namespace

}  // namespace qor::test
