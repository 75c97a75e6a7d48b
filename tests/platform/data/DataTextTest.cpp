/*
 * Tests ExportDataText and ImportDataText, which move a Recordset's rows to and from a
 * comma-separated file, and the lower-level reader and field writers they rely on. The fixture
 * builds two tables with identical columns in a temporary SQLite library. Rows go out of 设备 and
 * come back into 新设备, and rowsOf reads them back in id order. Import matches columns by field name
 * or display label, leaves null any value a column cannot take, and never carries blobs. Export
 * writes GB18030, while import also accepts UTF-8 with or without a byte-order mark.
 */
#include <gtest/gtest.h>
#include <QDate>
#include <QFile>

#include "platform/data/DataText.h"
#include "platform/data/DataTextFormat.h"
#include "platform/data/Recordset.h"
#include "platform/text/Encoding.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/SqliteLibrary.h"

using namespace qor::data;
using qor::test::readFile;
using qor::test::writeFile;

namespace {

// Shared so that both tables have the same columns. 照片 is a blob column, used to check that binary
// values stay out of the file.
const char* const kColumns =
    "(id INTEGER PRIMARY KEY AUTOINCREMENT, 名称 varchar(20), 数量 int, 单价 float, 购入 date, "
    "说明 text, 照片 image)";

class DataText : public ::testing::Test {
 protected:
  void SetUp() override {
    db.exec(QStringLiteral("create table 设备 %1").arg(kColumns));
    db.exec(QStringLiteral("create table 新设备 %1").arg(kColumns));
  }

  // Reads every column except id, ordered by id so rows compare in insertion order. Nulls are
  // turned into an invalid QVariant so they equal QVariant() whatever type the null was read with.
  QList<QVariantList> rowsOf(const QString& table) {
    auto rs = openRecordset(
        db,
        QStringLiteral("select 名称, 数量, 单价, 购入, 说明, 照片 from %1 order by id").arg(table));
    QList<QVariantList> rows;
    for (rs->first(); !rs->eof(); rs->next()) {
      QVariantList row;
      for (int i = 0; i < rs->fieldCount(); ++i)
        row.append(rs->value(i).isNull() ? QVariant() : rs->value(i));
      rows.append(row);
    }
    return rows;
  }

  // Owns the connection and the temporary folder. db and dir refer into it, so they must be
  // declared after it.
  qor::test::SqliteLibrary library;
  Connection& db = library.db;
  const qor::test::TempDir& dir = library.dir;
};

}  // namespace

TEST_F(DataText, ExportThenImportKeepsMemoLinesAndLeavesBlobsOut) {
  const QString insert = QStringLiteral(
      "insert into 设备 (名称, 数量, 单价, 购入, 说明, 照片) values (:n, :q, :p, :d, :m, :b)");
  db.exec(insert, {{"n", "打印机"},
                   {"q", 2},
                   {"p", 1234.5},
                   {"d", QDate(2006, 3, 4)},
                   {"m", "第一行\r\n第二行"},
                   {"b", QByteArray("\x01\x02", 2)}});
  db.exec(insert, {{"n", "扫描仪"},
                   {"q", QVariant()},
                   {"p", 0.25},
                   {"d", QVariant()},
                   {"m", QVariant()},
                   {"b", QVariant()}});

  Recordset source(db);
  source.setSql("select * from 设备");
  source.open();
  // The file header carries the display label rather than the field name, so the target below gets
  // the same label for import to match the column.
  source.field(source.fieldIndex("名称")).displayLabel = "设备名称";
  // The display format is not applied to the file: the price still goes out as 1234.5.
  source.field(source.fieldIndex("单价")).displayFormat = "￥#,##0.00";
  const QString path = dir.file("设备.csv");
  ASSERT_TRUE(ExportDataText(source, path));
  // Traces: the memo with CR LF is quoted and keeps its break, the blob column is written empty,
  // nulls become empty fields, and the date is written as yyyy-MM-dd.
  EXPECT_EQ(readFile(path),
            qor::text::toGb18030("id,设备名称,数量,单价,购入,说明,照片\r\n"
                                 "1,打印机,2,1234.5,2006-03-04,\"第一行\r\n第二行\",\r\n"
                                 "2,扫描仪,,0.25,,,\r\n"));
  // Export leaves the source open as it found it.
  EXPECT_TRUE(source.isOpen());

  Recordset target(db);
  target.setSql("select * from 新设备");
  target.open();
  target.field(target.fieldIndex("名称")).displayLabel = "设备名称";
  // On the way back the empty memo becomes empty text, while the empty number and date become
  // null, and the blob stays null.
  EXPECT_EQ(ImportDataText(path, target).records, 2);
  EXPECT_EQ(target.recordCount(), 2);
  EXPECT_FALSE(target.controlsDisabled());
  EXPECT_EQ(
      rowsOf("新设备"),
      (QList<QVariantList>{{"打印机", 2, 1234.5, QDate(2006, 3, 4), "第一行\r\n第二行", QVariant()},
                           {"扫描仪", QVariant(), 0.25, QVariant(), "", QVariant()}}));
}

// Traces: 无此列 matches no field and is skipped. The x after the closing quote is dropped. An
// unquoted # in a memo becomes CR LF. 不是数字 does not fit an int column and is left null rather than
// failing the row.
TEST_F(DataText, ImportSkipsUnknownColumnsAndValuesThatDoNotFit) {
  const QString path = dir.file("in.csv");
  ASSERT_TRUE(writeFile(path, QByteArray("名称,无此列,数量,说明\r\n"
                                         "\"激光,打印机\"x,abc,3,a#b\r\n"
                                         "扫描仪,,不是数字,c\n")));
  Recordset target(db);
  target.setSql("select * from 新设备");
  EXPECT_EQ(ImportDataText(path, target).records, 2);
  // The target was never opened, and import leaves it closed.
  EXPECT_FALSE(target.isOpen());
  EXPECT_EQ(rowsOf("新设备"),
            (QList<QVariantList>{{"激光,打印机", 3, QVariant(), QVariant(), "a\r\nb", QVariant()},
                                 {"扫描仪", QVariant(), QVariant(), QVariant(), "c", QVariant()}}));
}

// When no header name matches, import throws a BadInput DataError before inserting anything.
TEST_F(DataText, ImportWithoutAnyMatchingNameIsRefusedAndImportsNothing) {
  const QString path = dir.file("other.csv");
  ASSERT_TRUE(writeFile(path, qor::text::toGb18030("甲,乙\r\n1,2\r\n")));
  Recordset target(db);
  target.setSql("select * from 新设备");
  try {
    ImportDataText(path, target);
    ADD_FAILURE() << "a file without any known column was imported";
  } catch (const DataError& error) {
    EXPECT_EQ(error.message(), "导入的数据和当前表数据结构不同，导入失败！");
    EXPECT_TRUE(error.is(DataErrorKind::BadInput));
  }
  EXPECT_EQ(rowsOf("新设备").size(), 0);
}

TEST_F(DataText, OnlyTheFirst1023HeaderNamesAreRead) {
  // 名称 as column 1023 is read; as column 1024 it is past the cap, so nothing matches.
  for (const int unknownBefore : {1022, 1023}) {
    SCOPED_TRACE(unknownBefore);
    QStringList header, values;
    for (int i = 0; i < unknownBefore; ++i) {
      header << QStringLiteral("无此列%1").arg(i);
      values << QString();
    }
    header << "名称";
    values << "打印机";
    const QString path = dir.file("wide.csv");
    ASSERT_TRUE(writeFile(
        path, qor::text::toGb18030(header.join(',') + "\r\n" + values.join(',') + "\r\n")));
    Recordset target(db);
    target.setSql("select * from 新设备");
    const bool pastTheCap = unknownBefore == 1023;
    EXPECT_EQ(qor::test::errorOf([&] { ImportDataText(path, target); }),
              pastTheCap ? "导入的数据和当前表数据结构不同，导入失败！" : "(no error)");
  }
  // Only the first pass, with 名称 as the 1023rd name, imported a row.
  EXPECT_EQ(rowsOf("新设备").size(), 1);
}

// Every text goes into both a plain column (名称) and a memo (说明) and must come back identical from
// each. The header label itself holds a comma and quotes, so the header line has to be quoted too.
TEST_F(DataText, HostileValuesSurviveExportAndImport) {
  const QStringList texts = {
      "激光,打印机",
      "\"引号开头",
      "中间\"引号\"",
      "\"",
      "\"\"",
      "两行\r\n文字",
      "换行\n",
      "回车\r",
      "#号",
      "a#b\r\nc",
      ",",
      "",
      " 前后空格 ",
      "逗号,\"引号\",\r\n换行",
      "末尾逗号,",
  };
  for (const QString& text : texts)
    db.exec("insert into 设备 (名称, 说明) values (:n, :m)", {{"n", text}, {"m", text}});

  Recordset source(db);
  source.setSql("select * from 设备");
  source.open();
  // The target uses the same label below, or the column would not match on import.
  source.field(source.fieldIndex("名称")).displayLabel = "名称,\"全称\"";
  const QString path = dir.file("hostile.csv");
  ASSERT_TRUE(ExportDataText(source, path));

  Recordset target(db);
  target.setSql("select * from 新设备");
  target.open();
  target.field(target.fieldIndex("名称")).displayLabel = "名称,\"全称\"";
  EXPECT_EQ(ImportDataText(path, target).records, texts.size());
  const auto rows = rowsOf("新设备");
  ASSERT_EQ(rows.size(), texts.size());
  for (qsizetype i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i].toStdString());
    EXPECT_EQ(rows[i][0].toString(), texts[i]);
    EXPECT_EQ(rows[i][4].toString(), texts[i]);
  }
}

// Before each pass the table is cleared, so every encoding must import exactly its own two rows.
TEST_F(DataText, EachEncodingIsReadWholeAsOne) {
  // "一专" in GB18030 are also valid UTF-8 bytes: only a decoder that looks at the whole
  // file (the header is not UTF-8) reads them right.
  const QString text = "名称,数量\r\n一专,1\r\n打印机,2\r\n";
  const QList<QPair<const char*, QByteArray>> files = {
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + text.toUtf8()},
      {"UTF-8", text.toUtf8()},
      {"GB18030", qor::text::toGb18030(text)},
  };
  for (const auto& [encoding, bytes] : files) {
    SCOPED_TRACE(encoding);
    db.exec("delete from 新设备");
    const QString path = dir.file("encoded.csv");
    ASSERT_TRUE(writeFile(path, bytes));
    Recordset target(db);
    target.setSql("select * from 新设备");
    EXPECT_EQ(ImportDataText(path, target).records, 2);
    const auto rows = rowsOf("新设备");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toString(), "一专");
    EXPECT_EQ(rows[1][0].toString(), "打印机");
  }
}

// Traces: a quoted value ends at its closing quote, and the rest up to the separator is dropped.
// An unclosed quote runs only to the end of its line. A quote that does not start a value is kept.
// A lone CR is not a line break. A final CR LF adds no record, but a blank line gives one empty
// value, and empty text gives one record with one empty value.
TEST(DataTextFormat, RecordsReadAsQuotedOrAsWrittenBeforeQuoting) {
  struct Case {
    const char* text;
    QList<QStringList> records;
  };
  const QList<Case> cases = {
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"\"a,b\",\"c\"\"d\"\n", {{"a,b", "c\"d"}}},
      {"\"two\r\nlines\",x\r\n", {{"two\r\nlines", "x"}}},
      {"\"kept\"dropped,y", {{"kept", "y"}}},
      {"\"never closed,z\r\nnext", {{"never closed,z"}, {"next"}}},
      {"mid\"quote,\"\"", {{"mid\"quote", ""}}},
      {"a,\r\n\r\nb", {{"a", ""}, {""}, {"b"}}},
      {"", {{""}}},
      {",", {{"", ""}}},
      {"lone\rreturn,x", {{"lone\rreturn", "x"}}},
      {"\"", {{""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QList<QStringList> records;
    for (const DataTextRecord& record : readDataTextRecords(QString::fromUtf8(c.text))) {
      QStringList values;
      for (const DataTextValue& value : record) values << value.text;
      records << values;
    }
    EXPECT_EQ(records, c.records);
  }
}

// A value is quoted only when it starts with a quote or holds a comma, CR or LF, with inner quotes
// doubled. A quote inside a value leaves it bare. # forces quoting only for memo fields.
TEST(DataTextFormat, ValuesAreQuotedOnlyWhereTheyMustBe) {
  struct Case {
    const char* value;
    bool memo;
    const char* written;
  };
  const QList<Case> cases = {
      {"plain", false, "plain"},
      {"", false, ""},
      {"mid\"quote", false, "mid\"quote"},
      {"\"lead", false, "\"\"\"lead\""},
      {"\"", false, "\"\"\"\""},
      {"a,\"b\"\"c\"", false, "\"a,\"\"b\"\"\"\"c\"\"\""},
      {"two\r\nlines", false, "\"two\r\nlines\""},
      {"lone\rreturn", false, "\"lone\rreturn\""},
      {"a#b", false, "a#b"},
      {"a#b", true, "\"a#b\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const QString value = QString::fromUtf8(c.value);
    EXPECT_EQ(dataTextField(value, c.memo), QString::fromUtf8(c.written));
    // appendDataTextField must append exactly what dataTextField returns, leaving the text already
    // in the line alone.
    QString line = QStringLiteral("x,");
    appendDataTextField(line, value, c.memo);
    EXPECT_EQ(line, QStringLiteral("x,") + QString::fromUtf8(c.written));
  }
}

TEST(DataTextFormat, AnyTextIsReadInOnePass) {
  // Quotes and separators in bulk: a reader that looked back over the text would take
  // minutes here.
  for (const QString& text : {QString("\"").repeated(200000), QString("\",").repeated(100000),
                              QString("a\"\n").repeated(100000), QString(",").repeated(200000)})
    EXPECT_FALSE(readDataTextRecords(text).isEmpty());
}

// With no rows the export returns false and creates no file, and the recordset that was never
// opened stays closed.
TEST_F(DataText, EmptyDatasetWritesNoFile) {
  Recordset source(db);
  source.setSql("select * from 设备");
  EXPECT_FALSE(ExportDataText(source, dir.file("none.csv")));
  EXPECT_FALSE(QFile::exists(dir.file("none.csv")));
  EXPECT_FALSE(source.isOpen());
}

// The rows go out as the dataset shows them (sorted here), the record being edited with its
// edited values, and a value its column's kind does not take as it was read.
TEST_F(DataText, ExportWritesTheRowsAsShownWithTheRecordBeingEditedAsEdited) {
  // The time is dropped on export because the column is a date.
  db.exec("insert into 设备 (名称, 数量, 购入) values ('甲', 1, '2006-03-04 08:30:00')");
  // The int column keeps the text x, and export writes it as read.
  db.exec("insert into 设备 (名称, 数量, 购入) values ('乙', 'x', '2006-03-05')");
  db.exec("insert into 设备 (名称, 数量, 购入) values ('丙', 3, '2006-03-06')");
  Recordset source(db);
  source.setSql("select 名称, 数量, 购入 from 设备");
  source.open();
  // Descending by code point 甲 > 乙 > 丙, which is the order the file must show.
  source.setSort("名称 DESC");
  source.locate("名称", "丙");
  source.edit();
  source.setValue("名称", "丙改");
  const QString path = dir.file("设备.csv");
  ASSERT_TRUE(ExportDataText(source, path));
  EXPECT_EQ(readFile(path), qor::text::toGb18030("名称,数量,购入\r\n"
                                                 "甲,1,2006-03-04\r\n"
                                                 "乙,x,2006-03-05\r\n"
                                                 "丙改,3,2006-03-06\r\n"));
  // Export neither posts nor cancels the edit: the record is still being edited afterwards.
  EXPECT_EQ(source.state(), RecordState::Edit);
}
