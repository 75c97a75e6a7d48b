#include "platform/report/LabelReport.h"
#include "platform/report/LabelSheet.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include "support/FileContents.h"
#include "support/PdfTools.h"
#include "support/TempDir.h"

using qor::report::LabelRecord;
using qor::report::LabelReport;
using qor::report::LabelSheet;

namespace {

const QString kShippedReport = QStringLiteral(QOR_SOURCE_DIR "/labeltool/bgsb.frm");

}  // namespace

TEST(LabelReport, ShippedReportDescribesThreeByEightA4Labels) {
  QString error;
  const auto report = LabelReport::load(kShippedReport, &error);
  ASSERT_TRUE(report) << error.toStdString();
  EXPECT_EQ(report->pageWidth, 210);
  EXPECT_EQ(report->pageHeight, 297);
  EXPECT_EQ(report->labelsPerPage(), 24);
  ASSERT_TRUE(report->barcode);
  EXPECT_EQ(report->barcode->field, QStringLiteral("bh"));
  EXPECT_EQ(report->barcode->symbology, qor::report::Symbology::Code128);
  QStringList fields;
  for (const auto& text : report->texts) fields << text.field;
  EXPECT_EQ(fields, (QStringList{QStringLiteral("mc"), QStringLiteral("bm"), QStringLiteral("cfdd")}));
  // Every label stays inside the sheet.
  EXPECT_LE(report->marginLeft + 3 * report->labelWidth + 2 * report->gapX, report->pageWidth);
  EXPECT_LE(report->marginTop + 8 * report->labelHeight + 7 * report->gapY, report->pageHeight);
}

TEST(LabelReport, RefusesMissingAndMalformedFiles) {
  qor::test::TempDir dir;
  const struct {
    const char* name;
    QString text;  // empty: no file at all
  } cases[] = {
      {"missing file", {}},
      {"no page section", QStringLiteral("[Barcode]\nField=bh\n")},
      {"zero columns", QStringLiteral("[Page]\nColumns=0\n")},
      {"width not a number", QStringLiteral("[Page]\nWidth=abc\n")},
      {"unknown symbology", QStringLiteral("[Page]\n[Barcode]\nField=bh\nSymbology=Morse\n")},
      {"barcode without field", QStringLiteral("[Page]\n[Barcode]\nSymbology=Code128\n")},
  };
  for (const auto& c : cases) {
    const QString path = dir.file(QString::fromLatin1(c.name) + QStringLiteral(".frm"));
    if (!c.text.isEmpty()) ASSERT_TRUE(qor::test::writeFile(path, c.text.toUtf8()));
    QString error;
    EXPECT_FALSE(LabelReport::load(path, &error)) << c.name;
    EXPECT_FALSE(error.isEmpty()) << c.name;
  }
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
    records.append({{QStringLiteral("BH"), number},
                    {QStringLiteral("mc"), QStringLiteral("联想台式电脑")},
                    {QStringLiteral("bm"), QStringLiteral("财务部")},
                    {QStringLiteral("cfdd"), QStringLiteral("三楼301室")}});
  }
  LabelSheet sheet(*report, records);
  QString error;
  ASSERT_TRUE(sheet.prepare(&error)) << error.toStdString();
  EXPECT_EQ(sheet.pageCount(), 2);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.file("labels.pdf"));
  sheet.print(printer);

  EXPECT_EQ(qor::test::pdfPageCount(dir.file("labels.pdf")), 2);
  QStringList decoded = qor::test::pdfBarcodes(dir.file("labels.pdf"));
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
  EXPECT_FALSE(sheet.prepare(&error));
  EXPECT_TRUE(error.contains(QStringLiteral("SB-01"))) << error.toStdString();
}
