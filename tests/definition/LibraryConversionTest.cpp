/*
 * Converts existing databases into library files and checks what comes out. Each test opens a
 * source through Opened and passes it to convertToLibraryFile with a target path and a progress
 * callback. It then reopens the target to compare the engine, the library metadata, the tables and
 * the row counts. The callback receives the index of the table being copied, the number of tables,
 * the table name and the rows copied so far, and it returns false to cancel. Every test works
 * inside a TempDir, so refused or cancelled conversions can be checked by listing that directory.
 * suggestedLibraryPath is checked on its own for how it picks a file name that is not yet taken.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

#include "core/library/UserPasswords.h"
#include "definition/LibraryConversion.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/LoadedRows.h"
#include "support/AccessFileWriter.h"
#include "support/BuildPaths.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"

namespace qor::test {

namespace {

// The path is built at compile time from QOR_SOURCE_DIR, so the fixture is read from the source
// tree; its conversion has no library metadata, as the first test asserts.
const QString kNorthwind = QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/access/nwind.mdb");
// The file name is not ASCII, so it is decoded from UTF-8; unlike kNorthwind, this source already
// holds library metadata, which the third test asserts before converting it.
const QString kAccessLibrary =
    QString::fromUtf8(QOR_SOURCE_DIR "/tests/fixtures/foreign/access/办公设备.mdb");

// Opens a source or converted file for reading and checking, or makes a new source.
struct Opened {
  // New creates an empty database at the path instead of opening one, so a test can build a small
  // source of its own.
  enum class File { Existing, New };
  explicit Opened(const QString& path, File file = File::Existing) {
    // Both branches use the same library-file connection string, built with an empty second
    // argument.
    const QString source = data::ConnectionString::libraryFile(path, {});
    file == File::New ? connection.create(source) : connection.open(source);
  }
  // The table name is quoted by the connection's own dialect, so non-ASCII names such as the
  // fixtures' tables reach the count(*) query intact.
  int rows(const QString& table) {
    return connection
        .scalar(QStringLiteral("select count(*) from ") + connection.dialect().quote(table))
        .toInt();
  }
  data::Connection connection;
};

// A progress callback that returns true on every call, for tests that only look at the result.
const auto kGoOn = [](int, int, const QString&, int) { return true; };

// A call with rows 0 marks the start of a table; calls with rows above 0 report progress inside it
// and are skipped here. So done must equal the number of tables already announced, starting at 0
// for the first table.
TEST(LibraryConversion, APlainDatabaseBecomesABareLibraryWithEveryTableAndRow) {
  TempDir dir;
  Opened source(kNorthwind);
  const QString target = dir.file("nwind.qor");
  QStringList announced;
  const auto result = definition::convertToLibraryFile(
      source.connection, target, [&](int done, int count, const QString& table, int rows) {
        EXPECT_EQ(count, source.connection.tables().size());
        if (rows > 0) return true;
        EXPECT_EQ(done, announced.size());
        announced << table;
        return true;
      });
  EXPECT_FALSE(result.cancelled);
  // Tables are announced in the same order that tables() lists them in the source.
  EXPECT_EQ(announced, source.connection.tables());
  Opened converted(target);
  EXPECT_EQ(converted.connection.engine(), data::Engine::SQLite);
  // A plain source becomes a bare library: a SQLite file with no library metadata tables.
  EXPECT_FALSE(definition::holdsLibraryMetadata(converted.connection));
  ASSERT_EQ(result.tables.size(), size_t(source.connection.tables().size()));
  for (const auto& table : result.tables) {
    // Each reported count must match both the source and the converted file, so no rows are
    // dropped or duplicated.
    EXPECT_EQ(table.rows, source.rows(table.name)) << table.name.toStdString();
    EXPECT_EQ(converted.rows(table.name), table.rows) << table.name.toStdString();
  }
  // Spot-checks one copied text value.
  EXPECT_EQ(
      converted.connection.scalar("select CompanyName from Customers where CustomerID = 'ALFKI'")
          .toString(),
      "Alfreds Futterkiste");
}

// Other tables refer to rows by their auto-numbers, so the numbers are kept, gaps and all.
TEST(LibraryConversion, AutoNumbersAreKept) {
  TempDir dir;
  Opened source(dir.file("source.qor"), Opened::File::New);
  // An autoincrement key is used so that renumbering by the conversion would show.
  source.connection.exec(
      "create table 设备 (编号 integer primary key autoincrement, 名称 varchar(20))");
  // Ids 3 and 7 leave gaps; a conversion that renumbered would give 1 and 2 and fail the checks
  // below.
  source.connection.exec("insert into 设备 (编号, 名称) values (3, '打印机'), (7, '扫描仪')");
  definition::convertToLibraryFile(source.connection, dir.file("converted.qor"), kGoOn);
  Opened converted(dir.file("converted.qor"));
  const auto rows = converted.connection.load("select 编号, 名称 from 设备 order by 编号");
  ASSERT_EQ(rows.rowCount, 2);
  EXPECT_EQ(rows.columns[0].value(0).toInt(), 3);
  EXPECT_EQ(rows.columns[0].value(1).toInt(), 7);
  EXPECT_EQ(rows.columns[1].value(1).toString(), "扫描仪");
}

TEST(LibraryConversion, AnAccessLibraryKeepsItsMetadataRowsIdsAndLogins) {
  TempDir dir;
  Opened source(kAccessLibrary);
  ASSERT_TRUE(definition::holdsLibraryMetadata(source.connection));
  const QString target = dir.file("办公设备.qor");
  const auto result = definition::convertToLibraryFile(source.connection, target, kGoOn);
  Opened converted(target);
  ASSERT_TRUE(definition::holdsLibraryMetadata(converted.connection));
  for (const auto& table : result.tables)
    EXPECT_EQ(converted.rows(table.name), source.rows(table.name)) << table.name.toStdString();
  // The metadata tables must arrive with rows, not just with their structure.
  for (const char* table : {"usys_Users", "usys_system", "usys_dict"})
    EXPECT_GT(converted.rows(QString::fromUtf8(table)), 0) << table;
  // Both the count of ids and the largest id must match, so usys_system ids are copied as they
  // are.
  const QString idsOf = QStringLiteral("select ID from usys_system order by ID");
  EXPECT_EQ(converted.connection.load(idsOf).rowCount, source.connection.load(idsOf).rowCount);
  EXPECT_EQ(converted.connection.scalar("select max(ID) from usys_system"),
            source.connection.scalar("select max(ID) from usys_system"));
  // The admin login with an empty password still works after conversion, and a wrong password is
  // still refused.
  EXPECT_TRUE(core::checkUserPassword(converted.connection, "admin", QString()).has_value());
  EXPECT_FALSE(core::checkUserPassword(converted.connection, "admin", "wrong").has_value());
}

TEST(LibraryConversion, NeverOverwritesAndLeavesNothingWhenCancelled) {
  TempDir dir;
  Opened source(kNorthwind);
  const QString existing = dir.file("existing.qor");
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
  }
  // errorOf captures the message of the thrown error; the message carries the path with native
  // separators.
  EXPECT_EQ(errorOf([&] { definition::convertToLibraryFile(source.connection, existing, kGoOn); }),
            QString("文件“%1”已经存在，转换不会覆盖它。").arg(QDir::toNativeSeparators(existing)));
  // The file still holds its four bytes ("kept"), so the refusal happened before anything was
  // written.
  EXPECT_EQ(QFileInfo(existing).size(), 4);

  const QString cancelled = dir.file("cancelled.qor");
  // The callback goes on for tables 0 and 1 and returns false once done reaches 2, so exactly two
  // finished tables are reported.
  const auto result = definition::convertToLibraryFile(
      source.connection, cancelled, [](int done, int, const QString&, int) { return done < 2; });
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.tables.size(), 2u);
  // A cancelled conversion removes its partial file, leaving only the file written above.
  EXPECT_FALSE(QFileInfo::exists(cancelled));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"existing.qor"});
}

// A large table shows its rows as they are copied, and a cancel in its middle leaves no file.
TEST(LibraryConversion, ShowsTheRowsOfALargeTableAndCanBeCancelledWithinIt) {
  TempDir dir;
  const QString big = dir.file("big.mdb");
  // The bench option writes a source with one table of 10000 rows, large enough for progress to be
  // reported in the middle of the table.
  writeAccessFile({"--bench", "10000"}, big);
  Opened source(big);
  QList<int> told;
  const auto whole = definition::convertToLibraryFile(source.connection, dir.file("whole.qor"),
                                                      [&](int, int, const QString&, int rows) {
                                                        told << rows;
                                                        return true;
                                                      });
  ASSERT_EQ(whole.tables.size(), 1u);
  EXPECT_EQ(whole.tables.front().rows, 10000);
  // At least three calls are expected: 0 at the start, a partial count strictly between 0 and
  // 10000, and 10000 at the end.
  ASSERT_GE(told.size(), 3);
  EXPECT_EQ(told.first(), 0);
  EXPECT_GT(told.at(1), 0);
  EXPECT_LT(told.at(1), 10000);
  EXPECT_EQ(told.last(), 10000);

  const QString cancelled = dir.file("cancelled.qor");
  const auto result = definition::convertToLibraryFile(
      source.connection, cancelled, [](int, int, const QString&, int rows) { return rows == 0; });
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(result.tables.empty());
  EXPECT_FALSE(QFileInfo::exists(cancelled));
  // Neither a cancelled file nor any other leftover remains beside the two files made on purpose.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"big.mdb", "whole.qor"}));
}

TEST(LibraryConversion, SuggestsANameBesideTheSourceThatIsNotTaken) {
  TempDir dir;
  const QString source = dir.file("旧库.mdb");
  // The suggestion sits beside the source, with the same base name and the .qor extension.
  EXPECT_EQ(definition::suggestedLibraryPath(source), dir.file("旧库.qor"));
  // Creating empty files takes the names, so the suggestion has to move on.
  QFile(dir.file("旧库.qor")).open(QIODevice::WriteOnly);
  QFile(dir.file("旧库1.qor")).open(QIODevice::WriteOnly);
  // With the plain name and the name ending in 1 both taken, the first free number, 2, is
  // appended.
  EXPECT_EQ(definition::suggestedLibraryPath(source), dir.file("旧库2.qor"));
}

}  // namespace

}  // namespace qor::test
