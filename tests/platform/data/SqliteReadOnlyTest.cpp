/*
 * Checks that a library whose file, or also its folder, is marked read-only opens read-only. Reads
 * and column checks work, writes fail as ReadOnly, and the file's bytes stay the same. No -wal or
 * -shm file appears. The parameterized suite runs once per marking, and TearDown gives the folder
 * its owner write back.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QFileDevice>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

namespace qor::test {

namespace {

using data::Connection;
using data::DataErrorKind;

constexpr QFileDevice::Permissions kReadOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// A folder also needs execute bits to be entered and its files opened.
constexpr QFileDevice::Permissions kReadOnlyFolder =
    kReadOnlyFile | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
// Adds owner write back so the folder can be changed again after the test.
constexpr QFileDevice::Permissions kOpenFolder = kReadOnlyFolder | QFileDevice::WriteOwner;

QString library(const QString& path) {
  return data::ConnectionString::libraryFile(path, QString());
}

// SQLite's header byte 18 is 1 for a rollback journal and 2 for WAL.
char journalByte(const QString& path) { return readFile(path).at(18); }

// Library files marked read-only are opened for reading, whoever runs the program: the
// test runs as the administrator in CI, who could write them anyway.
class SqliteReadOnly : public ::testing::TestWithParam<const char*> {
 protected:
  // maker is closed before permissions change. The journal byte check confirms the file is on disk
  // in rollback mode, so any switch to WAL would show.
  void SetUp() override {
    Connection maker;
    maker.create(library(path));
    maker.exec("PRAGMA journal_mode=DELETE");  // a library as older copies left it
    maker.exec("create table t (a varchar(10))");
    maker.exec("insert into t values ('x')");
    maker.close();
    ASSERT_EQ(journalByte(path), 1);
    ASSERT_TRUE(QFile::setPermissions(path, kReadOnlyFile));
    if (QString(GetParam()) == "folder") {
      ASSERT_TRUE(QFile::setPermissions(dir.path(), kReadOnlyFolder));
    }
  }
  // Runs after every test, in both parameter cases, even when a check failed.
  void TearDown() override { QFile::setPermissions(dir.path(), kOpenFolder); }

  TempDir dir;
  QString path = dir.file("lib.qor");
};

TEST_P(SqliteReadOnly, IsReadForListingButNeitherWrittenNorSwitchedToWal) {
  // Read before the open, so a write made by opening itself would also show.
  const QByteArray before = readFile(path);
  {
    Connection db;
    db.open(library(path));
    EXPECT_TRUE(db.isReadOnly());
    EXPECT_EQ(db.scalar("select a from t").toString(), "x");
    EXPECT_TRUE(db.hasColumn("t", "a"));
    const auto error = dataErrorOf([&] { db.exec("insert into t values ('y')"); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), DataErrorKind::ReadOnly) << error->message().toStdString();
  }
  EXPECT_EQ(readFile(path), before);
  EXPECT_FALSE(QFile::exists(path + "-wal"));
}

INSTANTIATE_TEST_SUITE_P(MarkedReadOnly, SqliteReadOnly, ::testing::Values("file", "folder"));

// Created in the default mode and then the folder made read-only. Opening must still read the
// empty table without creating a -shm beside it.
TEST(SqliteReadOnlyFolder, LeavesNothingBesideTheLibrary) {
  TempDir dir;
  const QString path = dir.file("lib.qor");
  {
    Connection maker;
    maker.create(library(path));
    maker.exec("create table t (a varchar(10))");
  }
  ASSERT_TRUE(QFile::setPermissions(dir.path(), kReadOnlyFolder));
  {
    Connection db;
    db.open(library(path));
    EXPECT_TRUE(db.isReadOnly());
    EXPECT_EQ(db.scalar("select count(*) from t").toInt(), 0);
    EXPECT_FALSE(QFile::exists(path + "-shm"));
  }
  QFile::setPermissions(dir.path(), kOpenFolder);
}

// The counterpart: a writable library must not be reported read-only.
TEST(SqliteWritable, ALibraryThatCanBeWrittenIsNotReadOnly) {
  TempDir dir;
  Connection db;
  db.create(library(dir.file("lib.qor")));
  EXPECT_FALSE(db.isReadOnly());
}

}  // namespace

}  // namespace qor::test
