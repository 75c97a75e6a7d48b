/*
 * Tests the table writers. Each takes an ExportTable, with its columns, row count and each cell's
 * text and value, and writes it as tab-separated text, HTML, RTF, .xls, .xlsx or .docx. Most tests
 * write the equipment table and compare the result cell by cell, reading it back as raw bytes,
 * through readXlsxSheets or docxTableRows, or through LibreOffice. Others cover RTF escaping, the
 * .xls row limit with TallTable, lone surrogates and the text-only mode in .xlsx, and files that
 * cannot be opened.
 */
#include <gtest/gtest.h>
#include <QDate>

#include "DocxReadBack.h"
#include "ListTable.h"
#include "platform/data/DataError.h"
#include "platform/data/engines/foreign/XlsxSheets.h"
#include "platform/office/DocxTableWriter.h"
#include "platform/office/HtmlTableWriter.h"
#include "platform/office/RtfTableWriter.h"
#include "platform/office/TextTableWriter.h"
#include "platform/office/XlsTableWriter.h"
#include "platform/office/XlsxTableWriter.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"
#include "support/XlsReadBack.h"

using namespace qor::office;
using qor::test::docxTableRows;
using qor::test::ListTable;
using qor::test::readFile;
using qor::test::zipPart;

namespace {

// 设备 with a price, a purchase date, a two-line note and a picture.
ListTable equipment() {
  // The first row has characters markup must escape, a double, a QDate, a CRLF note and a picture
  // cell whose text is (BLOB). The second has an int and null or empty values, which every writer
  // must leave as empty cells.
  ListTable table;
  // Only 照片 is a Picture column. The binary formats write 图象 for its cells whatever their text,
  // even the empty one in row two.
  table.columnList = {{QStringLiteral("名称")},
                      {QStringLiteral("单价")},
                      {QStringLiteral("购入日期")},
                      {QStringLiteral("备注")},
                      {QStringLiteral("照片"), ExportColumnKind::Picture}};
  table.rows = {
      {QStringLiteral("打印机 <A&B>"), 1234.5, QDate(2006, 3, 4),
       QStringLiteral("第一行\r\n第二行"), QStringLiteral("(BLOB)")},
      {QStringLiteral("扫描仪"), 12, QVariant(), QString(), QString()},
  };
  return table;
}

// A table of many rows of one short cell, made on demand.
struct TallTable final : ExportTable {
  // Holds only a count, so a table past the .xls limit costs no memory; every cell's text and
  // value are the same one-letter string.
  int rows;
  explicit TallTable(int count) : rows(count) {}
  QList<ExportColumn> columns() const override { return {{QStringLiteral("编号")}}; }
  int rowCount() const override { return rows; }
  QString text(int, int) const override { return QStringLiteral("x"); }
  QVariant value(int, int) const override { return QStringLiteral("x"); }
};

}  // namespace

// Cells are joined by tabs with CRLF after each row. The note's CRLF becomes a space so the record
// stays on one line, and empty cells are nothing between tabs.
TEST(ExportWriters, TextFileIsTabSeparatedUtf8WithByteOrderMarkAndOneLinePerRow) {
  qor::test::TempDir dir;
  writeTextTable(equipment(), dir.file("a.txt"));
  EXPECT_EQ(readFile(dir.file("a.txt")),
            QByteArray("\xEF\xBB\xBF") +
                QStringLiteral("名称\t单价\t购入日期\t备注\t照片\r\n"
                               "打印机 <A&B>\t1234.5\t2006-03-04\t第一行 第二行\t(BLOB)\r\n"
                               "扫描仪\t12\t\t\t\r\n")
                    .toUtf8());
}

// Expects a whole document, not a fragment, with < > and & escaped in cells and the note's line
// break as <br>.
TEST(ExportWriters, WebPageIsACompleteUtf8DocumentWithEscapedCells) {
  qor::test::TempDir dir;
  writeHtmlTable(equipment(), dir.file("a.htm"));
  const QString html = QString::fromUtf8(readFile(dir.file("a.htm")));
  EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
  EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
  EXPECT_TRUE(html.contains(QStringLiteral(
      "<tr><th>名称</th><th>单价</th><th>购入日期</th><th>备注</th><th>照片</th></tr>")));
  EXPECT_TRUE(html.contains(QStringLiteral(
      "<td>打印机 "
      "&lt;A&amp;B&gt;</td><td>1234.5</td><td>2006-03-04</td><td>第一行<br>第二行</td>")));
  EXPECT_TRUE(html.trimmed().endsWith(QStringLiteral("</html>")));
}

// Three rows (titles and two records) of five cells give 3 \trowd, 3 \row, 15 \cellx and 15 \cell.
TEST(ExportWriters, RichTextIsASevenBitTableWithBoldTitlesAndUnicodeEscapes) {
  qor::test::TempDir dir;
  writeRtfTable(equipment(), dir.file("a.rtf"));
  const QByteArray rtf = readFile(dir.file("a.rtf"));
  for (char c : rtf) ASSERT_GE(static_cast<signed char>(c), 0) << "a byte beyond 7 bits";
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  EXPECT_EQ(rtf.count("\\trowd"), 3);
  EXPECT_EQ(rtf.count("\\row\r\n"), 3);
  EXPECT_EQ(rtf.count("\\cellx"), 15);
  EXPECT_EQ(rtf.count("\\cell\r\n"), 15);
  // 名 is U+540D, 21517; 称 U+79F0, 31216.
  EXPECT_TRUE(rtf.contains("{\\b \\u21517?\\u31216?}\\cell"));
  // 第一行 / 第二行 with a line break; 行 (U+884C) is beyond 32767, so negative.
  EXPECT_TRUE(rtf.contains("\\u31532?\\u19968?\\u-30644?\\line \\u31532?\\u20108?\\u-30644?"));
}

// Braces and backslash are escaped with a backslash and a tab becomes \tab, so cell text cannot
// open or close groups or start control words.
TEST(ExportWriters, RichTextEscapesItsOwnSyntaxCharacters) {
  qor::test::TempDir dir;
  ListTable table;
  table.columnList = {{QStringLiteral("a{b}")}};
  // In source this is c:\d, a tab, then e.
  table.rows = {{QStringLiteral("c:\\d\te")}};
  writeRtfTable(table, dir.file("a.rtf"));
  const QByteArray rtf = readFile(dir.file("a.rtf"));
  EXPECT_TRUE(rtf.contains("{\\b a\\{b\\}}\\cell"));
  EXPECT_TRUE(rtf.contains("\\intbl c:\\\\d\\tab e\\cell"));
}

// An empty result from writeXlsTable is expected for this table. Read back, the note keeps its
// CRLF, and both picture cells read 图象.
TEST(ExportWriters, XlsKeepsNumbersAndGivesPicturesTheirWord) {
  qor::test::TempDir dir;
  EXPECT_TRUE(writeXlsTable(equipment(), dir.file("a.xls")).isEmpty());
  const QList<QStringList> expected = {
      {QStringLiteral("名称"), QStringLiteral("单价"), QStringLiteral("购入日期"),
       QStringLiteral("备注"), QStringLiteral("照片")},
      {QStringLiteral("打印机 <A&B>"), QStringLiteral("1234.5"), QStringLiteral("2006-03-04"),
       QStringLiteral("第一行\r\n第二行"), QStringLiteral("图象")},
      {QStringLiteral("扫描仪"), QStringLiteral("12"), QString(), QString(),
       QStringLiteral("图象")},
  };
  EXPECT_EQ(qor::test::readXlsFirstSheet(dir.file("a.xls")).rows, expected);
}

// 65536 records plus the title row make 65537 rows, one past the limit in the message, so the
// writer must throw NotSupported and create no file. 65535 records make exactly 65536 rows and
// fit.
TEST(ExportWriters, XlsBeyondItsRowLimitRefusesAndOffersTheWorkbook) {
  qor::test::TempDir dir;
  const auto error =
      qor::test::dataErrorOf([&] { writeXlsTable(TallTable(65536), dir.file("big.xls")); });
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->is(qor::data::DataErrorKind::NotSupported));
  EXPECT_EQ(error->message(),
            QStringLiteral(
                "Excel文档(*.xls)最多容纳65536行（含标题行）、256列，要导出的数据有65537行、1列。"
                "请改为导出Excel工作簿(*.xlsx)，它可容纳1048576行。"));
  EXPECT_FALSE(QFile::exists(dir.file("big.xls")));
  // One row fewer fits.
  EXPECT_NO_THROW(writeXlsTable(TallTable(65535), dir.file("fits.xls")));
}

TEST(ExportWriters, XlsxHoldsNumbersDatesAndTextsAsSuch) {
  qor::test::TempDir dir;
  ListTable table = equipment();
  // The second record's null date becomes a date-time, so the read-back shows a date-only cell and
  // one with a time each keeping its type.
  table.rows[1][2] = QDateTime(QDate(2024, 1, 2), QTime(8, 30, 15));
  ASSERT_TRUE(writeXlsxTable(table, dir.file("a.xlsx")).isEmpty());
  const auto sheets = qor::data::readXlsxSheets(dir.file("a.xlsx"));
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].name, QStringLiteral("sheet1"));
  const auto& rows = sheets[0].rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][4], QVariant(QStringLiteral("照片")));
  EXPECT_EQ(rows[1][0], QVariant(QStringLiteral("打印机 <A&B>")));
  // The price comes back as a number, not as text.
  EXPECT_EQ(rows[1][1].toDouble(), 1234.5);
  EXPECT_EQ(rows[1][2], QVariant(QDate(2006, 3, 4)));
  // A cell's lines are separated by a line feed alone, as the spreadsheet programs keep them.
  EXPECT_EQ(rows[1][3], QVariant(QStringLiteral("第一行\n第二行")));
  EXPECT_EQ(rows[1][4], QVariant(QStringLiteral("图象")));
  EXPECT_EQ(rows[2][1].toInt(), 12);
  EXPECT_EQ(rows[2][2], QVariant(QDateTime(QDate(2024, 1, 2), QTime(8, 30, 15))));
}

// A lone surrogate at a text's end is written as "?" and takes nothing from the next cell.
TEST(ExportWriters, XlsxWritesALoneSurrogateAsAQuestionMark) {
  qor::test::TempDir dir;
  ListTable table = equipment();
  const QString next = table.rows[1][0].toString();
  // 甲 followed by a lone high surrogate ends one text, and a lone low surrogate starts the note in
  // the same row.
  table.rows[0][0] = QStringLiteral("甲") + QChar(0xD83D);
  table.rows[0][3] = QChar(0xDE00) + QStringLiteral("乙");
  writeXlsxTable(table, dir.file("a.xlsx"));
  const auto rows = qor::data::readXlsxSheets(dir.file("a.xlsx"))[0].rows;
  EXPECT_EQ(rows[1][0], QVariant(QStringLiteral("甲?")));
  EXPECT_EQ(rows[1][3], QVariant(QStringLiteral("?乙")));
  EXPECT_EQ(rows[2][0], QVariant(next));
}

// TextOnly stores the value's text even for numbers and dates: 1234.5, 2006-03-04 and 12.
TEST(ExportWriters, XlsxTextOnlyWritesEveryValueAsText) {
  qor::test::TempDir dir;
  writeXlsxTable(equipment(), dir.file("a.xlsx"), XlsxCells::TextOnly);
  const auto rows = qor::data::readXlsxSheets(dir.file("a.xlsx"))[0].rows;
  EXPECT_EQ(rows[1][1], QVariant(QStringLiteral("1234.5")));
  EXPECT_EQ(rows[1][2], QVariant(QStringLiteral("2006-03-04")));
  EXPECT_EQ(rows[2][1], QVariant(QStringLiteral("12")));
}

// Checks the parts that make the package a Word document, then reads the table: the note's break
// comes back as \n and pictures as 图象.
TEST(ExportWriters, WordDocumentHoldsATableWithATitleRowAndEveryRow) {
  qor::test::TempDir dir;
  writeDocxTable(equipment(), dir.file("a.docx"));
  EXPECT_TRUE(zipPart(dir.file("a.docx"), "[Content_Types].xml")
                  .contains("wordprocessingml.document.main+xml"));
  EXPECT_TRUE(zipPart(dir.file("a.docx"), "_rels/.rels").contains("Target=\"word/document.xml\""));
  const QList<QStringList> expected = {
      {QStringLiteral("名称"), QStringLiteral("单价"), QStringLiteral("购入日期"),
       QStringLiteral("备注"), QStringLiteral("照片")},
      {QStringLiteral("打印机 <A&B>"), QStringLiteral("1234.5"), QStringLiteral("2006-03-04"),
       QStringLiteral("第一行\n第二行"), QStringLiteral("图象")},
      {QStringLiteral("扫描仪"), QStringLiteral("12"), QString(), QString(),
       QStringLiteral("图象")},
  };
  EXPECT_EQ(docxTableRows(dir.file("a.docx")), expected);
  const QByteArray document = zipPart(dir.file("a.docx"), "word/document.xml");
  // One gridCol for each of the five columns, and a single row marked as a repeating header.
  EXPECT_EQ(document.count("<w:gridCol "), 5);
  EXPECT_EQ(document.count("<w:tblHeader"), 1);
}

// The office suite users open the files with reads each table whole (it flattens a rich
// text cell's line break to a space, and keeps a web page's).
TEST(ExportWriters, LibreOfficeReadsTheRichTextWebPageAndWorkbookTables) {
  qor::test::TempDir dir;
  ListTable table = equipment();
  // Braces in a title test the RTF escaping from a reader's side: they must come back as written.
  table.columnList[1].title = QStringLiteral("单价{元}");
  writeRtfTable(table, dir.file("a.rtf"));
  writeHtmlTable(table, dir.file("a.htm"));
  writeXlsxTable(table, dir.file("a.xlsx"));
  const QStringList titles = {QStringLiteral("名称"), QStringLiteral("单价{元}"),
                              QStringLiteral("购入日期"), QStringLiteral("备注"),
                              QStringLiteral("照片")};
  // Only .xlsx replaces the picture cell's text (BLOB) with 图象.
  const struct {
    const char* file;
    const char* importFilter;
    const char* note;
    const char* picture;
  } cases[] = {
      {"a.rtf", "Rich Text Format (StarCalc)", "第一行 第二行", "(BLOB)"},
      {"a.htm", "HTML (StarCalc)", "第一行\n第二行", "(BLOB)"},
      {"a.xlsx", "", "第一行\n第二行", "图象"},
  };
  for (const auto& c : cases) {
    const auto rows = qor::test::readXlsWithLibreOffice(dir.file(c.file), c.importFilter).rows;
    ASSERT_EQ(rows.size(), 3) << c.file;
    EXPECT_EQ(rows[0], titles) << c.file;
    EXPECT_EQ(rows[1][0], QStringLiteral("打印机 <A&B>")) << c.file;
    EXPECT_EQ(rows[1][1], QStringLiteral("1234.5")) << c.file;
    EXPECT_EQ(rows[1][3], QString::fromUtf8(c.note)) << c.file;
    EXPECT_EQ(rows[1][4], QString::fromUtf8(c.picture)) << c.file;
    EXPECT_EQ(rows[2][0], QStringLiteral("扫描仪")) << c.file;
  }
}

// A path in a folder that does not exist makes each writer fail to open its file. The error must
// be CannotOpen and name the path.
TEST(ExportWriters, AFileThatCannotBeWrittenIsReportedWithItsPath) {
  const QString path = QStringLiteral("/nonexistent-folder/a");
  for (const auto& write : std::initializer_list<std::function<void()>>{
           [&] { writeTextTable(equipment(), path + ".txt"); },
           [&] { writeXlsTable(equipment(), path + ".xls"); },
           [&] { writeXlsxTable(equipment(), path + ".xlsx"); },
           [&] { writeDocxTable(equipment(), path + ".docx"); }}) {
    const auto error = qor::test::dataErrorOf(write);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(qor::data::DataErrorKind::CannotOpen));
    EXPECT_TRUE(error->message().contains(path)) << error->message().toStdString();
  }
}
