#include "platform/office/CompoundFile.h"
#include "platform/office/XlsWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QVariant>

#include "support/TempDir.h"
#include "support/XlsReadBack.h"

using qor::office::XlsWriter;

TEST(XlsWriter, WritesTextAndNumbersThatAnIndependentReaderReadsBack) {
  qor::test::TempDir dir;
  XlsWriter writer(QStringLiteral("设备"));
  writer.setCell(0, 0, QStringLiteral("设备编号"));
  writer.setCell(0, 1, QStringLiteral("单价"));
  writer.setCell(0, 2, QStringLiteral("备注"));
  writer.setCell(1, 0, QStringLiteral("SB-001"));
  writer.setCell(1, 1, 3500);
  writer.setCell(1, 2, QStringLiteral(" 带空格 "));
  writer.setCell(2, 0, QStringLiteral("SB-002"));
  writer.setCell(2, 1, 12.25);
  writer.setCell(2, 2, QVariant());  // stays empty
  writer.setCell(3, 0, QString());   // so does empty text
  writer.setCell(3, 1, 0);
  writer.setColumnWidth(0, 14);
  ASSERT_TRUE(writer.save(dir.file("a.xls"))) << writer.errorString().toStdString();

  const qor::test::XlsSheet sheet = qor::test::readXlsFirstSheet(dir.file("a.xls"));
  EXPECT_EQ(sheet.name, QStringLiteral("设备"));
  const QList<QStringList> expected = {
      {QStringLiteral("设备编号"), QStringLiteral("单价"), QStringLiteral("备注")},
      {QStringLiteral("SB-001"), QStringLiteral("3500"), QStringLiteral(" 带空格 ")},
      {QStringLiteral("SB-002"), QStringLiteral("12.25"), QString()},
      {QString(), QStringLiteral("0"), QString()},
  };
  EXPECT_EQ(sheet.rows, expected);
}

// Some megabytes of text: the string table spans many CONTINUE records and the file
// needs several FAT sectors.
TEST(XlsWriter, LargeWorkbookUnderTheLimitReadsBackWhole) {
  qor::test::TempDir dir;
  XlsWriter writer;
  const int rows = 40000;
  for (int r = 0; r < rows; ++r) {
    writer.setCell(r, 0, QStringLiteral("编号%1").arg(r, 6, 10, QLatin1Char('0')));
    writer.setCell(r, 1, QStringLiteral("名称-%1-办公设备").arg(r));
    writer.setCell(r, 2, r * 1.5);
  }
  const QString longText = QString(QStringLiteral("长")).repeated(4000);
  writer.setCell(rows, 0, longText);
  ASSERT_TRUE(writer.save(dir.file("big.xls"))) << writer.errorString().toStdString();
  EXPECT_GT(QFile(dir.file("big.xls")).size(), 3 * 1024 * 1024);

  const qor::test::XlsSheet sheet = qor::test::readXlsFirstSheet(dir.file("big.xls"));
  ASSERT_EQ(sheet.rows.size(), rows + 1);
  for (int r : {0, 1, 7, 8, 12345, rows - 1}) {
    EXPECT_EQ(sheet.rows[r][0], QStringLiteral("编号%1").arg(r, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(sheet.rows[r][1], QStringLiteral("名称-%1-办公设备").arg(r));
    EXPECT_EQ(sheet.rows[r][2].toDouble(), r * 1.5);
  }
  EXPECT_EQ(sheet.rows[rows][0], longText);
}

TEST(XlsWriter, RefusesWorkbooksBeyondItsLimits) {
  qor::test::TempDir dir;
  {
    XlsWriter tooLarge;
    for (int r = 0; r < 65000; ++r)
      for (int c = 0; c < 10; ++c) tooLarge.setCell(r, c, r + c);
    EXPECT_FALSE(tooLarge.save(dir.file("large.xls")));
    EXPECT_FALSE(tooLarge.errorString().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.file("large.xls")));
  }
  {
    XlsWriter outside;
    outside.setCell(65536, 0, 1);
    EXPECT_FALSE(outside.save(dir.file("outside.xls")));
    EXPECT_FALSE(QFile::exists(dir.file("outside.xls")));
  }
}

// A cell holds 32,767 characters: longer text is cut there (keeping a surrogate pair
// whole), the cells after it stay intact, and the cut is reported once. Such texts span
// many records of the string table, which FreeXL misreads, so LibreOffice reads them.
TEST(XlsWriter, CutsTextLongerThanACellAndSaysSo) {
  qor::test::TempDir dir;
  const QString longText = QString(QStringLiteral("长")).repeated(40000);
  const QString beyondSixteenBits = QString(QLatin1Char('x')).repeated(70000);
  const QString pairAtTheLimit =
      QString(QLatin1Char('y')).repeated(32766) + QStringLiteral("😀") + QStringLiteral("z");
  const QString exactlyFull = QString(QLatin1Char('w')).repeated(32767);
  XlsWriter writer;
  writer.setCell(0, 0, QStringLiteral("说明"));
  writer.setCell(1, 0, longText);
  writer.setCell(1, 1, QStringLiteral("之后"));
  writer.setCell(2, 0, beyondSixteenBits);
  writer.setCell(2, 1, 42);
  writer.setCell(3, 0, pairAtTheLimit);
  writer.setCell(4, 0, exactlyFull);
  writer.setCell(5, 0, longText);
  writer.setCell(5, 0, QStringLiteral("改短"));  // replaced: not cut any more
  ASSERT_TRUE(writer.save(dir.file("long.xls"))) << writer.errorString().toStdString();
  EXPECT_EQ(
      writer.warningString(),
      QStringLiteral(
          "3个单元格的文字超过Excel单元格的上限32767个字符，已截断保存(第一个在第2行第1列)。"));

  const qor::test::XlsSheet sheet = qor::test::readXlsWithLibreOffice(dir.file("long.xls"));
  const QList<QStringList> expected = {
      {QStringLiteral("说明"), QString()},
      {longText.left(32767), QStringLiteral("之后")},
      {beyondSixteenBits.left(32767), QStringLiteral("42")},
      {pairAtTheLimit.left(32766), QString()},
      {exactlyFull, QString()},
      {QStringLiteral("改短"), QString()},
  };
  EXPECT_EQ(sheet.rows, expected);
}

TEST(XlsWriter, WholeValuesGiveNoWarning) {
  qor::test::TempDir dir;
  XlsWriter writer;
  writer.setCell(0, 0, QString(QLatin1Char('w')).repeated(32767));
  ASSERT_TRUE(writer.save(dir.file("full.xls")));
  EXPECT_EQ(writer.warningString(), QString());
}
