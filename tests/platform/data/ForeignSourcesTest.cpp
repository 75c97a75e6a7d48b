/*
 * Tests reading foreign file formats through Connection: dBase folders or single .dbf files,
 * Paradox tables, Excel workbooks in both formats and an Access file. Fixtures are opened with
 * connection strings from ConnectionString, then inspected through tables(), columns(), scalar()
 * and Recordsets from openRecordset; rowsOf and columnsOf turn a whole table into values or name
 * and kind pairs for comparison. Further tests check that each read-only source refuses writes
 * with one message, that a RowStream can be drained on another thread while the connection keeps
 * answering, and that damaged or missing files fail with a CannotOpen error and leave the
 * connection closed.
 */
#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <thread>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowStream.h"
#include "platform/data/engines/foreign/DbfCodePage.h"
#include "support/BuildPaths.h"
#include "support/ErrorOf.h"
#include "support/FieldKindPrinter.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

namespace qor::test {

namespace {

using data::Connection;
using data::DataErrorKind;
using data::FieldKind;

// QOR_SOURCE_DIR is joined to the path as a string literal at compile time, so fixtures are found
// in the source tree wherever the tests run.
const QString kFixtures = QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign");

QString fixture(const QString& name) { return QDir(kFixtures).filePath(name); }

// operator== and PrintTo below let gtest compare and print vectors of these.
struct Column {
  QString name;
  FieldKind kind;
};

// Every row of the table, each value as the Recordset hands it out.
std::vector<QVariantList> rowsOf(Connection& db, const QString& table) {
  // The table name goes through the dialect's quote, so names such as '设备$' reach the engine as
  // one identifier.
  const auto records = data::openRecordset(db, "select * from " + db.dialect().quote(table));
  std::vector<QVariantList> rows;
  // value(i) is read in column order, so each row lines up with what columnsOf returns.
  for (records->first(); !records->eof(); records->next()) {
    QVariantList row;
    for (int i = 0; i < records->fieldCount(); ++i) row << records->value(i);
    rows.push_back(row);
  }
  return rows;
}

std::vector<Column> columnsOf(Connection& db, const QString& table) {
  // Only field(i) is read; the Recordset is never stepped through.
  const auto records = data::openRecordset(db, "select * from " + db.dialect().quote(table));
  std::vector<Column> columns;
  for (int i = 0; i < records->fieldCount(); ++i)
    columns.push_back({records->field(i).name, records->field(i).kind});
  return columns;
}

// Defined in the namespace of Column so gtest finds it by argument lookup when comparing
// std::vector<Column>.
bool operator==(const Column& a, const Column& b) { return a.name == b.name && a.kind == b.kind; }

// gtest calls this to print a failing Column as name:kind.
void PrintTo(const Column& c, std::ostream* os) {
  *os << c.name.toStdString() << ":" << data::fieldKindName(c.kind).toStdString();
}

// Tables are expected listed by file name without extension. The rows come back as 0001, 0002 and
// 0004, the deleted record left out, and row 0004 holds only its key, every other column null.
TEST(DbfTable, IsListedByItsFileNameAndReadWithKindsChineseTextAndNullsWithoutDeletedRows) {
  Connection db;
  db.open(data::ConnectionString::dBaseFolder(kFixtures));
  EXPECT_EQ(db.tables(), (QStringList{"别名列", "设备"}));
  const std::vector<Column> expected = {
      {"编号", FieldKind::String},  {"名称", FieldKind::String},   {"数量", FieldKind::Smallint},
      {"件数", FieldKind::Integer}, {"条码", FieldKind::Largeint}, {"价格", FieldKind::BCD},
      {"重量", FieldKind::Float},   {"在用", FieldKind::Boolean},  {"购置日期", FieldKind::Date}};
  EXPECT_EQ(columnsOf(db, "设备"), expected);
  const std::vector<QVariantList> rows = rowsOf(db, "设备");
  ASSERT_EQ(rows.size(), 3u);
  // The LL suffix makes the expected value a 64-bit integer, as the Largeint column holds values
  // beyond int.
  EXPECT_EQ(rows[0], (QVariantList{"0001", "激光打印机", 2, 1500, 690123456789LL, 2999.5, 12.25,
                                   true, QDate(2006, 3, 15)}));
  EXPECT_EQ(rows[1],
            (QVariantList{"0002", "扫描仪,A4", 10, 20, 1, -5.25, 0.5, false, QDate(1999, 12, 31)}));
  EXPECT_EQ(rows[2].first(), "0004");
  // Starting at 1 skips the key, the only filled column of this row.
  for (int i = 1; i < rows[2].size(); ++i) EXPECT_TRUE(rows[2][i].isNull()) << i;
}

// A table file named by itself reads as a source of that one table.
TEST(DbfTable, NamedAsAFileIsTheOnlyTableOfItsSource) {
  Connection db;
  // A file path instead of a folder makes that table the only one; 在用 is used as a condition on
  // its own and is true in one row.
  db.open(data::ConnectionString::dBaseFolder(fixture("设备.dbf")));
  EXPECT_EQ(db.tables(), QStringList{"设备"});
  EXPECT_EQ(db.scalar("select count(*) from 设备 where 在用").toInt(), 1);
}

// A table whose language driver byte names Big5 is read in Big5, names and text alike.
TEST(DbfTable, TextIsReadInTheCodePageOfItsLanguageDriver) {
  Connection db;
  db.open(data::ConnectionString::dBaseFolder(fixture("big5")));
  EXPECT_EQ(db.tables(), QStringList{"設備"});
  EXPECT_EQ(db.columns("設備"), (QStringList{"編號", "名稱"}));
  // Joining both names checks the decoding of values as well as of table and column names.
  EXPECT_EQ(db.scalar("select group_concat(名稱, '、') from 設備").toString(),
            "雷射印表機、掃描器");
}

// Memo texts come from the table's memo file, in each of its layouts: dBase III (text to
// 0x1A), dBase IV and FoxPro (blocks with a length), a memo longer than its block as well.
TEST(DbfTable, MemoColumnsAreReadFromTheMemoFile) {
  Connection db;
  db.open(data::ConnectionString::dBaseFolder(fixture("memo")));
  const QStringList tables = {"dbase3", "dbase4", "foxpro"};
  EXPECT_EQ(db.tables(), tables);
  QString longText;
  // 40 copies of an 11-character sentence give 440 characters.
  for (int i = 0; i < 40; ++i) longText += "激光打印机，双面打印。";
  for (const QString& table : tables) {
    SCOPED_TRACE(table.toStdString());
    EXPECT_EQ(columnsOf(db, table),
              (std::vector<Column>{{"编号", FieldKind::String}, {"说明", FieldKind::Memo}}));
    const std::vector<QVariantList> rows = rowsOf(db, table);
    ASSERT_EQ(rows.size(), 3u);
    // The memo keeps its CRLF as stored; the third row's memo is null.
    EXPECT_EQ(rows[0][1], "第一行\r\n第二行");
    EXPECT_EQ(rows[1][1], longText);
    EXPECT_TRUE(rows[2][1].isNull());
  }
}

// Each pair is a language-driver name as 'LDID/n' or the text of a .cpg file, and the code page
// expected. Null, empty and 'LDID/250' give GBK; a bare number gets 'CP' ('936' gives CP936) and
// surrounding blanks are trimmed (' 1252\n' gives CP1252).
TEST(DbfCodePage, FollowsTheLanguageDriverOrTheCpgFileAndDefaultsToGbk) {
  const QList<QPair<const char*, QByteArray>> cases = {
      {"LDID/77", "GBK"},     {"LDID/122", "GBK"},   {"LDID/79", "BIG5"}, {"LDID/3", "CP1252"},
      {"LDID/200", "CP1250"}, {"LDID/250", "GBK"},   {nullptr, "GBK"},    {"", "GBK"},
      {"936", "CP936"},       {" 1252\n", "CP1252"}, {"UTF-8", "UTF-8"},
  };
  // A null const char* cannot be streamed, so it is printed as '(none)'.
  for (const auto& [given, codePage] : cases)
    EXPECT_EQ(data::dbfCodePage(given), codePage) << (given ? given : "(none)");
}

// The table of tests/fixtures/foreign/paradox/make_paradox.c: every kind pxlib writes, in
// code page 936, with blob values in the record (备注 of 0002), in a block of the .mb file
// shared by small values (备注 and 附件 of 0001, 对象) and in a block of their own (说明).
// The deleted record 0004 is left out though its bytes are still in the file.
TEST(ParadoxTable,
     IsListedByItsFileNameAndReadWithKindsChineseTextBlobsAndNullsWithoutDeletedRows) {
  Connection db;
  db.open(data::ConnectionString::paradoxDsn(fixture("paradox")));
  // A Paradox source is expected read-only before anything is read.
  EXPECT_TRUE(db.isReadOnly());
  EXPECT_EQ(db.tables(), QStringList{"设备"});
  const std::vector<Column> expected = {
      {"编号", FieldKind::String},    {"名称", FieldKind::String},
      {"数量", FieldKind::Smallint},  {"件数", FieldKind::Integer},
      {"价格", FieldKind::Currency},  {"重量", FieldKind::Float},
      {"在用", FieldKind::Boolean},   {"购置日期", FieldKind::Date},
      {"开始时间", FieldKind::Time},  {"登记时间", FieldKind::DateTime},
      {"序号", FieldKind::AutoInc},   {"金额", FieldKind::BCD},
      {"备注", FieldKind::Memo},      {"说明", FieldKind::Memo},
      {"标记", FieldKind::Bytes},     {"附件", FieldKind::Blob},
      {"对象", FieldKind::ParadoxOle}};
  EXPECT_EQ(columnsOf(db, "设备"), expected);
  const std::vector<QVariantList> rows = rowsOf(db, "设备");
  ASSERT_EQ(rows.size(), 3u);
  QString note;
  // 120 copies of the 11-character sentence make the 1320-character note; the test on extensions
  // checks that same length.
  for (int i = 0; i < 120; ++i) note += "激光打印机，双面打印。";
  QByteArray attachment;
  // 300 bytes running 0 to 255 and then 0 to 43, so every byte value appears in the attachment.
  for (int i = 0; i < 300; ++i) attachment += char(i % 256);
  EXPECT_EQ(rows[0],
            (QVariantList{"0001", "激光打印机", 2, 1500, 2999.5, 12.25, true, QDate(2006, 3, 15),
                          QTime(8, 30), QDateTime(QDate(2006, 3, 15), QTime(8, 30)), 1, 1234.56,
                          "一楼东侧办公室", note, QByteArray("\x01\x02\x03\x04"), attachment,
                          QVariant()}));
  EXPECT_EQ(rows[1],
            (QVariantList{"0002", "扫描仪,A4", 10, 20, -5.25, 0.5, false, QDate(1999, 12, 31),
                          QTime(17, 5, 30), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), 2,
                          -0.05, "二楼", QVariant(), QByteArray("\xff\x00\x10\x7f", 4), QVariant(),
                          QByteArray("OLE \xb6\xd4\xcf\xf3")}));
  EXPECT_EQ(rows[2][0], "0003");
  EXPECT_EQ(rows[2][10], 3);
  // Row 0003 keeps its key and its AutoInc value 3 at index 10; every other column is null.
  for (int i = 1; i < rows[2].size(); ++i)
    if (i != 10) {
      EXPECT_TRUE(rows[2][i].isNull()) << i;
    }
}

// Table and blob files are found whatever the case of their extensions, and a table file
// named by itself is the only table of its source.
TEST(ParadoxTable, FilesAreFoundWhateverTheCaseOfTheirExtensions) {
  TempDir dir;
  // The copies take a new base name and upper-case extensions, so the table is expected as 库存 and
  // the .MB file must still be found for the memo; the .txt file must not be listed.
  ASSERT_TRUE(QFile::copy(fixture("paradox/设备.db"), dir.file("库存.DB")));
  ASSERT_TRUE(QFile::copy(fixture("paradox/设备.mb"), dir.file("库存.MB")));
  ASSERT_TRUE(writeFile(dir.file("说明.txt"), "x"));
  // Opened once on the folder and once on the .DB file itself; both must list the single table.
  for (const QString& place : {dir.path(), dir.file("库存.DB")}) {
    SCOPED_TRACE(place.toStdString());
    Connection db;
    db.open(data::ConnectionString::paradoxDsn(place));
    EXPECT_EQ(db.tables(), QStringList{"库存"});
    EXPECT_EQ(db.scalar("select length(说明) from 库存 where 编号 = '0001'").toInt(), 1320);
  }
}

// The two workbook formats hold the same sheets (the .xls is the .xlsx converted).
class Workbook : public ::testing::TestWithParam<const char*> {
 protected:
  // Each parameterised test gets its own connection to the workbook named by GetParam, opened
  // before the test body runs.
  void SetUp() override { db.open(data::ConnectionString::excelWorkbook(fixture(GetParam()))); }
  Connection db;
};

TEST_P(Workbook, ListsEachSheetAsATableWhoseFirstRowNamesTheColumns) {
  // Sheets appear as tables with a trailing '$'; the tenth column is expected as F10, and the
  // empty sheet as one String column F1 with no rows.
  EXPECT_EQ(db.tables(), (QStringList{"设备$", "空表$"}));
  EXPECT_EQ(db.columns("设备$"), (QStringList{"编号", "名称", "数量", "价格", "在用", "购置日期",
                                              "登记时间", "开始时间", "备注", "F10"}));
  EXPECT_EQ(columnsOf(db, "空表$"), (std::vector<Column>{{"F1", FieldKind::String}}));
  EXPECT_TRUE(rowsOf(db, "空表$").empty());
}

TEST_P(Workbook, TypesColumnsByTheirCellsAndReadsTheirValues) {
  // FreeXL reads the yes/no cells of a BIFF file as empty ones: the column has no type.
  const bool readsYesNo = !QString(GetParam()).endsWith(".xls");
  // For the .xls fixture the yes/no column is expected as String with null values instead of
  // Boolean with true and false.
  const FieldKind yesNo = readsYesNo ? FieldKind::Boolean : FieldKind::String;
  const QVariant yes = readsYesNo ? QVariant(true) : QVariant();
  const QVariant no = readsYesNo ? QVariant(false) : QVariant();
  const std::vector<Column> expected = {{"编号", FieldKind::String},
                                        {"名称", FieldKind::String},
                                        {"数量", FieldKind::Integer},
                                        {"价格", FieldKind::Float},
                                        {"在用", yesNo},
                                        {"购置日期", FieldKind::Date},
                                        {"登记时间", FieldKind::DateTime},
                                        {"开始时间", FieldKind::Time},
                                        {"备注", FieldKind::String},
                                        {"F10", FieldKind::String}};
  EXPECT_EQ(columnsOf(db, "设备$"), expected);
  const std::vector<QVariantList> rows = rowsOf(db, "设备$");
  ASSERT_EQ(rows.size(), 3u);
  // 备注 is a String column, so its value in row 0 is expected as the text "12".
  EXPECT_EQ(rows[0],
            (QVariantList{"0001", "激光打印机", 2, 2999.5, yes, QDate(2006, 3, 15),
                          QDateTime(QDate(2006, 3, 15), QTime(8, 30)), QTime(8, 30), "12", "甲"}));
  EXPECT_EQ(rows[1], (QVariantList{"0002", "扫描仪,A4", 10, -5.25, no, QDate(1999, 12, 31),
                                   QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
                                   QTime(17, 5, 30), "二楼", QVariant()}));
  EXPECT_EQ(rows[2].first(), "0003");
  for (int i = 1; i < rows[2].size(); ++i) EXPECT_TRUE(rows[2][i].isNull()) << i;
}

// Statements run on the sheets as on any table: conditions, sorting, counts.
TEST_P(Workbook, AnswersStatementsWithConditionsAndSorting) {
  // The dates are compared with text; only 1999-12-31 is earlier, as row 0003's date is null.
  EXPECT_EQ(db.scalar("select 名称 from [设备$] where 数量 > 5").toString(), "扫描仪,A4");
  EXPECT_EQ(db.scalar("select count(*) from [设备$] where 购置日期 < '2000-01-01'").toInt(), 1);
  EXPECT_EQ(db.scalar("select 编号 from [设备$] order by 价格 desc").toString(), "0001");
}

// Day numbers of the 1900 system (day 60 is the 29 February 1900 that never was) and of
// the Mac's 1904 system.
TEST(WorkbookDates, FollowTheWorkbooksDateSystem) {
  // Dates are taken from the first column of sheet 日期$ in row order; in the 1900 workbook 28
  // February is followed by 1 March, with no day for the 29th.
  const QPair<const char*, QVariantList> cases[] = {
      {"dates/1900.xlsx", {QDate(1900, 1, 1), QDate(1900, 2, 28), QDate(1900, 3, 1)}},
      {"dates/1904.xlsx", {QDate(1904, 1, 1), QDate(1904, 1, 2)}},
  };
  for (const auto& [file, expected] : cases) {
    SCOPED_TRACE(file);
    Connection db;
    db.open(data::ConnectionString::excelWorkbook(fixture(file)));
    QVariantList dates;
    for (const QVariantList& row : rowsOf(db, "日期$")) dates << row.first();
    EXPECT_EQ(dates, expected);
  }
}

// Runs every TEST_P of Workbook once for the .xlsx fixture and once for the .xls fixture.
INSTANTIATE_TEST_SUITE_P(Formats, Workbook, ::testing::Values("设备.xlsx", "设备.xls"));

// A source that must refuse writes: its connection string, a table in it, and the format name the
// refusal message begins with.
struct ReadOnlySource {
  QString connectionString;
  QString table;
  QString format;
};

// Every way of writing is refused with the same message, and the file stays as it was.
// (dBase tables can be written: DbfWritingTest.cpp.)
TEST(ForeignSource, RefusesEveryChangeNamingItsFormatAndHowToImportIt) {
  const ReadOnlySource sources[] = {
      {data::ConnectionString::excelWorkbook(fixture("设备.xlsx")), "设备$",
       "Excel 工作簿(*.xlsx)"},
      {data::ConnectionString::excelWorkbook(fixture("设备.xls")), "设备$",
       "Excel 97-2003 工作簿(*.xls)"},
      {data::ConnectionString::libraryFile(
           QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/access/nwind.mdb"), {}),
       "Shippers", "Access 数据库(*.mdb;*.accdb)"},
      {data::ConnectionString::paradoxDsn(fixture("paradox")), "设备", "Paradox 表(*.db)"},
  };
  for (const ReadOnlySource& source : sources) {
    SCOPED_TRACE(source.format.toStdString());
    Connection db;
    db.open(source.connectionString);
    EXPECT_TRUE(db.isReadOnly());
    // The message is built from the format name, so each source checks its own wording.
    const QString table = db.dialect().quote(source.table);
    const QString message =
        source.format + "只能读取，不能修改。要修改其中的数据，请先用“导入数据表”把它导入资源库。";
    // Five ways of writing: delete, create, insert through scalar, beginning a transaction and
    // posting an edited Recordset row; each must fail with NotSupported.
    const std::function<void()> writes[] = {
        [&] { db.exec("delete from " + table); },
        [&] { db.exec("create table t (a int)"); },
        [&] { db.scalar("insert into " + table + " default values returning 1"); },
        [&] { db.beginTransaction(); },
        [&] {
          const auto records = data::openRecordset(db, "select * from " + table);
          records->first();
          records->edit();
          records->setValue(1, "改过的");
          records->post();
        },
    };
    for (const auto& write : writes) {
      const auto error = dataErrorOf(write);
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->kind(), DataErrorKind::NotSupported);
      EXPECT_EQ(error->message(), message);
    }
    // The refused create must leave no table t behind.
    EXPECT_FALSE(db.tableExists("t"));
  }
}

// A stream reads through a copy of the source of its own, so a loading thread may read it
// while the connection goes on answering statements here.
TEST(ForeignSource, StreamsRowsOnAnotherThreadBesideTheConnection) {
  const QPair<QString, QString> sources[] = {
      {data::ConnectionString::dBaseFolder(kFixtures), "设备"},
      {data::ConnectionString::excelWorkbook(fixture("设备.xlsx")), "设备$"},
      {data::ConnectionString::libraryFile(
           QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/access/nwind.mdb"), {}),
       "Order Details"},
      {data::ConnectionString::paradoxDsn(fixture("paradox")), "设备"},
  };
  for (const auto& [connectionString, table] : sources) {
    SCOPED_TRACE(table.toStdString());
    Connection db;
    db.open(connectionString);
    const QString sql = "select * from " + db.dialect().quote(table);
    // The row count of a full load is what both the stream and the concurrent count must match.
    const int expected = db.load(sql).rowCount;
    std::unique_ptr<data::RowStream> stream = db.openRowStream(sql);
    ASSERT_NE(stream, nullptr);
    int streamed = 0;
    // The reader drains the stream 100 rows at a time until loadRows clears more; streamed is read
    // only after join, so it needs no lock.
    std::thread reader([&] {
      bool more = true;
      while (more) streamed += data::loadRows(*stream, 100, more).rowCount;
    });
    // This count runs on the connection while the reader may still be streaming, which is the
    // point of the test.
    const int countedMeanwhile =
        db.scalar("select count(*) from " + db.dialect().quote(table)).toInt();
    reader.join();
    EXPECT_EQ(streamed, expected);
    EXPECT_EQ(countedMeanwhile, expected);
    // A stream takes only selects; a delete is refused with NotSupported.
    EXPECT_EQ(
        dataErrorOf([&] { db.openRowStream("delete from " + db.dialect().quote(table)); })->kind(),
        DataErrorKind::NotSupported);
  }
}

// Builds damaged inputs in a temporary folder: text files under workbook, Access, dBase and
// Paradox extensions, and real fixtures cut to 200, 600, 400, 3000 and 500,000 bytes.
TEST(ForeignSource, FileThatIsNotItsFormatCannotBeOpened) {
  TempDir dir;
  const QString text = dir.file("文本.xls");
  ASSERT_TRUE(writeFile(text, "编号,名称\r\n"));
  const QString truncated = dir.file("截断.xlsx");
  ASSERT_TRUE(writeFile(truncated, readFile(fixture("设备.xlsx")).left(200)));
  const QString brokenXls = dir.file("截断.xls");
  ASSERT_TRUE(writeFile(brokenXls, readFile(fixture("设备.xls")).left(600)));
  const QString notAccess = dir.file("文本.mdb");
  ASSERT_TRUE(writeFile(notAccess, "Standard Jet DB? no."));
  const QString notDbf = dir.file("文本.dbf");
  ASSERT_TRUE(writeFile(notDbf, "x"));
  const QString cutDbf = dir.file("截断/设备.dbf");
  // The cut .dbf and .db go in a subfolder so it can be opened as a dBase or Paradox source, and
  // the error names the damaged file inside it.
  ASSERT_TRUE(QDir().mkpath(dir.file("截断")));
  ASSERT_TRUE(writeFile(cutDbf, readFile(fixture("设备.dbf")).left(400)));
  const QString notParadox = dir.file("文本.db");
  ASSERT_TRUE(writeFile(notParadox, "编号,名称\r\n"));
  const QString cutParadox = dir.file("截断/设备.db");
  ASSERT_TRUE(writeFile(cutParadox, readFile(fixture("paradox/设备.db")).left(3000)));
  const QString cutAccess = dir.file("截断.mdb");
  ASSERT_TRUE(writeFile(
      cutAccess,
      readFile(QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/access/nwind.mdb")).left(500000)));
  // Each connection string is paired with the full message expected; opening a folder names the
  // bad table file in it, and missing files and folders have their own wording.
  const QPair<QString, QString> cases[] = {
      {data::ConnectionString::excelWorkbook(text), "不是 Excel 工作簿: " + text},
      {data::ConnectionString::excelWorkbook(truncated),
       "无法读取 Excel 文件，它已损坏或不是 Excel 工作簿(*.xlsx): " + truncated},
      {data::ConnectionString::excelWorkbook(brokenXls),
       "无法读取 Excel 文件，它已损坏或不是 Excel 97-2003 工作簿: " + brokenXls},
      {data::ConnectionString::excelWorkbook(dir.file("无此文件.xlsx")),
       "无法打开文件 " + dir.file("无此文件.xlsx")},
      {data::ConnectionString::libraryFile(notAccess, {}),
       "无法读取 Access 数据库，它已损坏或不是 Access 文件: " + notAccess},
      {data::ConnectionString::dBaseFolder(notDbf),
       "无法读取 dBase 表，它已损坏或不是 dBase 文件: " + notDbf},
      {data::ConnectionString::dBaseFolder(dir.file("截断")),
       "无法读取 dBase 表，它已损坏或不是 dBase 文件: " + cutDbf},
      {data::ConnectionString::libraryFile(cutAccess, {}),
       "无法读取 Access 数据库，它已损坏或不是 Access 文件: " + cutAccess},
      {data::ConnectionString::dBaseFolder(dir.file("无此文件夹")),
       "找不到 dBase 表所在的文件夹: " + dir.file("无此文件夹")},
      {data::ConnectionString::paradoxDsn(notParadox),
       "无法读取 Paradox 表，它已损坏或不是 Paradox 文件: " + notParadox},
      {data::ConnectionString::paradoxDsn(dir.file("截断")),
       "无法读取 Paradox 表，它已损坏或不是 Paradox 文件: " + cutParadox},
      {data::ConnectionString::paradoxDsn(dir.file("无此文件夹")),
       "找不到 Paradox 表所在的文件夹: " + dir.file("无此文件夹")},
  };
  for (const auto& [connectionString, message] : cases) {
    SCOPED_TRACE(message.toStdString());
    Connection db;
    const auto error = dataErrorOf([&] { db.open(connectionString); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), DataErrorKind::CannotOpen);
    EXPECT_EQ(error->message(), message);
    // A failed open must leave the connection closed.
    EXPECT_FALSE(db.isOpen());
  }
}

}  // namespace

}  // namespace qor::test
