/*
 * Tests LabelReport, which loads a label layout from a hand-edited INI-style .frm file, and
 * LabelSheet, which places records on pages of that layout and prints them with barcodes. A failed
 * load returns no report and sets the error to the path, a colon and a message naming the first
 * faulty key. LabelSheet::prepare checks that every barcode value can be encoded before print is
 * called. pageCount rounds records over labels per page up to whole pages, and the printed PDF is
 * checked by counting its pages and decoding its barcodes.
 */
#include "platform/report/LabelReport.h"
#include "platform/report/LabelSheet.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include "support/BuildPaths.h"
#include "support/FileContents.h"
#include "support/PdfTools.h"
#include "support/TempDir.h"

using qor::report::LabelRecord;
using qor::report::LabelReport;
using qor::report::LabelSheet;

namespace {

// The source directory is pasted into the literal at build time, so the test reads the file
// shipped with the program.
const QString kShippedReport = QStringLiteral(QOR_SOURCE_DIR "/labeltool/bgsb.frm");

}  // namespace

TEST(LabelReport, ShippedReportDescribesThreeByEightA4Labels) {
  QString error;
  const auto report = LabelReport::load(kShippedReport, &error);
  ASSERT_TRUE(report) << error.toStdString();
  EXPECT_EQ(report->pageWidth, 210);
  EXPECT_EQ(report->pageHeight, 297);
  // Three columns by eight rows.
  EXPECT_EQ(report->labelsPerPage(), 24);
  ASSERT_TRUE(report->barcode);
  EXPECT_EQ(report->barcode->field, QStringLiteral("bh"));
  EXPECT_EQ(report->barcode->symbology, qor::report::Symbology::Code128);
  QStringList fields;
  for (const auto& text : report->texts) fields << text.field;
  EXPECT_EQ(fields,
            (QStringList{QStringLiteral("mc"), QStringLiteral("bm"), QStringLiteral("cfdd")}));
  // Every label stays inside the sheet.
  EXPECT_LE(report->marginLeft + 3 * report->labelWidth + 2 * report->gapX, report->pageWidth);
  EXPECT_LE(report->marginTop + 8 * report->labelHeight + 7 * report->gapY, report->pageHeight);
}

TEST(LabelReport, MissingFileIsNamedInTheError) {
  qor::test::TempDir dir;
  QString error;
  EXPECT_FALSE(LabelReport::load(dir.file("bgsb.frm"), &error));
  // Even a missing file gets the path-and-colon prefix that the parse errors below use.
  EXPECT_TRUE(error.startsWith(dir.file("bgsb.frm") + QStringLiteral(": "))) << error.toStdString();
}

// Report files are edited by hand: every number is checked against what a sheet of labels
// can be, and the error names the first faulty key.
TEST(LabelReport, HostileReportsAreRefusedNamingTheKey) {
  qor::test::TempDir dir;
  // name labels the case, text is the file's raw bytes, and problem is the expected message after
  // the path. The binary case passes an explicit length of 12 so that its NUL byte is kept.
  const struct {
    const char* name;
    QByteArray text;
    const char* problem;
  } cases[] = {
      {"no page section", "[Barcode]\nField=bh\n", "缺少[Page]节"},
      {"binary bytes", QByteArray("\0\xff\xfe[Page\n\x01=\x02", 12), "缺少[Page]节"},
      {"65536 × 65536 labels", "[Page]\nColumns=65536\nRows=65536\n",
       "[Page] Columns=65536 无效，应为1到100之间的整数"},
      {"zero rows", "[Page]\nRows=0\n", "[Page] Rows=0 无效，应为1到100之间的整数"},
      {"a fractional count", "[Page]\nColumns=2.5\n",
       "[Page] Columns=2.5 无效，应为1到100之间的整数"},
      {"width not a number", "[Page]\nWidth=abc\n",
       "[Page] Width=abc 无效，应为0.1到2000之间的毫米数"},
      {"width NaN", "[Page]\nWidth=nan\n", "[Page] Width=nan 无效，应为0.1到2000之间的毫米数"},
      {"height infinite", "[Page]\nHeight=inf\n",
       "[Page] Height=inf 无效，应为0.1到2000之间的毫米数"},
      {"height beyond any sheet", "[Page]\nHeight=1e308\n",
       "[Page] Height=1e308 无效，应为0.1到2000之间的毫米数"},
      {"zero label width", "[Page]\nLabelWidth=0\n",
       "[Page] LabelWidth=0 无效，应为0.1到2000之间的毫米数"},
      {"negative margin", "[Page]\nMarginLeft=-1\n",
       "[Page] MarginLeft=-1 无效，应为0到2000之间的毫米数"},
      {"hexadecimal gap", "[Page]\nGapY=0x10\n", "[Page] GapY=0x10 无效，应为0到2000之间的毫米数"},
      {"gaps wider than the sheet", "[Page]\nWidth=210\nColumns=50\nGapX=5\n",
       "[Page] 未给出LabelWidth，由Width、MarginLeft、Columns和GapX算出-0.7，"
       "应为0.1到2000之间的毫米数"},
      {"margins taller than the sheet", "[Page]\nHeight=100\nMarginTop=60\n",
       "[Page] 未给出LabelHeight，由Height、MarginTop、Rows和GapY算出-20，"
       "应为0.1到2000之间的毫米数"},
      {"unknown symbology", "[Page]\n[Barcode]\nField=bh\nSymbology=Morse\n",
       "[Barcode] Symbology=Morse 无效，应为Code128、Code39、Code93、EAN13、QRCode、DataMatrix、"
       "PDF417之一"},
      {"barcode without field", "[Page]\n[Barcode]\nSymbology=Code128\n",
       "[Barcode] Field= 无效，应为条码所印的字段名"},
      {"barcode right of the label", "[Page]\nLabelWidth=64\n[Barcode]\nField=bh\nLeft=70\n",
       "[Barcode] 未给出Width，由标签宽度和Left算出-6，应为0.1到2000之间的毫米数"},
      {"zero barcode font", "[Page]\n[Barcode]\nField=bh\nFontSize=0\n",
       "[Barcode] FontSize=0 无效，应为1到200之间的磅数"},
      {"huge text font", "[Page]\n[Text1]\nField=mc\nFontSize=100000\n",
       "[Text1] FontSize=100000 无效，应为1到200之间的磅数"},
      {"text above the label", "[Page]\n[Text2]\nField=mc\nTop=-5\n",
       "[Text2] Top=-5 无效，应为0到2000之间的毫米数"},
      {"the first of two faults", "[Page]\nWidth=0\nColumns=0\n",
       "[Page] Width=0 无效，应为0.1到2000之间的毫米数"},
  };
  // Derived sizes are checked as well. With no LabelWidth, Width 210, no margin, 50 columns and a
  // gap of 5 give (210 − 49 × 5) / 50 = −0.7. A barcode at Left 70 on a 64 mm label is left −6 mm
  // wide. With two faults, only the first one checked is reported.
  for (const auto& c : cases) {
    const QString path = dir.file(QString::fromUtf8(c.name) + QStringLiteral(".frm"));
    ASSERT_TRUE(qor::test::writeFile(path, c.text));
    QString error;
    EXPECT_FALSE(LabelReport::load(path, &error)) << c.name;
    EXPECT_EQ(error, path + QStringLiteral(": ") + QString::fromUtf8(c.problem)) << c.name;
  }
}

TEST(LabelSheet, LargestSheetOfSmallestLabelsCountsItsPages) {
  qor::test::TempDir dir;
  ASSERT_TRUE(qor::test::writeFile(dir.file("dense.frm"),
                                   "[Page]\nWidth=2000\nHeight=2000\nColumns=100\nRows=100\n"));
  QString error;
  const auto report = LabelReport::load(dir.file("dense.frm"), &error);
  ASSERT_TRUE(report) << error.toStdString();
  // With no margins or gaps, 2000 mm over 100 columns gives 20 mm labels.
  EXPECT_EQ(report->labelWidth, 20);
  const QList<LabelRecord> records(10001, {{QStringLiteral("bh"), QStringLiteral("1")}});
  // 10001 records at 100 × 100 = 10000 labels a page need a second page for the last record.
  EXPECT_EQ(LabelSheet(*report, records).pageCount(), 2);
}

// The PDF is checked by independent tools: poppler counts the pages, zbar reads the bars.
TEST(LabelSheet, PrintsOneDecodableBarcodePerRecordTwentyFourToAPage) {
  qor::test::TempDir dir;
  const auto report = LabelReport::load(kShippedReport, nullptr);
  ASSERT_TRUE(report);
  QList<LabelRecord> records;
  QStringList numbers;
  for (int i = 1; i <= 30; ++i) {
    const QString number = QStringLiteral("SB-%1").arg(i, 4, 10, QLatin1Char('0'));
    numbers << number;
    // The record key is BH while the report's field is bh, so the barcodes decoded below show that
    // the field lookup ignores case.
    records.append({{QStringLiteral("BH"), number},
                    {QStringLiteral("mc"), QStringLiteral("联想台式电脑")},
                    {QStringLiteral("bm"), QStringLiteral("财务部")},
                    {QStringLiteral("cfdd"), QStringLiteral("三楼301室")}});
  }
  LabelSheet sheet(*report, records);
  QString error;
  ASSERT_TRUE(sheet.prepare(&error)) << error.toStdString();
  // 30 records at 24 a page make two pages, the second holding six labels.
  EXPECT_EQ(sheet.pageCount(), 2);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.file("labels.pdf"));
  sheet.print(printer);

  EXPECT_EQ(qor::test::pdfPageCount(dir.file("labels.pdf")), 2);
  QStringList decoded = qor::test::pdfBarcodes(dir.file("labels.pdf"));
  // The order from the decoder need not follow the layout, so both lists are compared sorted; each
  // number must appear exactly once.
  decoded.sort();
  EXPECT_EQ(decoded, numbers);
}

TEST(LabelSheet, ValueTheSymbologyCannotCarryFailsBeforePrinting) {
  qor::test::TempDir dir;
  ASSERT_TRUE(qor::test::writeFile(
      dir.file("ean.frm"), "[Page]\nColumns=2\nRows=2\n[Barcode]\nField=bh\nSymbology=EAN13\n"));
  const auto report = LabelReport::load(dir.file("ean.frm"), nullptr);
  ASSERT_TRUE(report);
  LabelSheet sheet(*report, {{{QStringLiteral("bh"), QStringLiteral("SB-01")}}});
  QString error;
  // EAN13 encodes only digits, so SB-01 fails in prepare, and the error names the value.
  EXPECT_FALSE(sheet.prepare(&error));
  EXPECT_TRUE(error.contains(QStringLiteral("SB-01"))) << error.toStdString();
}
