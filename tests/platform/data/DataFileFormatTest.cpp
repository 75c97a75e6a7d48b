/*
 * Checks DataFileSniffer, which names a data file's format from its bytes: formatOf reads a file
 * from disk, and formatOfHeader judges bytes already read.
 */
#include <gtest/gtest.h>

#include "platform/data/DataFileFormat.h"
#include "support/BuildPaths.h"

using qor::data::DataFileFormat;
using qor::data::DataFileSniffer;

// The fixture files' kinds, told from their content alone; text and missing files are of no
// kind, whatever their names say.
TEST(DataFileSniffer, TellsEachFixtureByItsContent) {
  // Ends in a slash so that fixture names can be appended directly.
  const QString foreign = QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign/");
  const struct {
    QString path;
    DataFileFormat format;
  } cases[] = {
      {QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/access/nwind.mdb"), DataFileFormat::Access},
      {foreign + "access/类型.mdb", DataFileFormat::Access},
      {foreign + "设备.xls", DataFileFormat::Excel97},
      {foreign + "设备.xlsx", DataFileFormat::ExcelXml},
      {foreign + "设备.dbf", DataFileFormat::DBase},
      {foreign + "memo/dbase4.dbf", DataFileFormat::DBase},
      {foreign + "memo/foxpro.dbf", DataFileFormat::DBase},
      {foreign + "paradox/设备.db", DataFileFormat::Paradox},
      {foreign + "make_fixtures.py", DataFileFormat::Unknown},
      {foreign + "无此文件.mdb", DataFileFormat::Unknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DataFileSniffer::formatOf(c.path), c.format) << c.path.toStdString();
  // Only the magic at the start of the header matters. The ACE variant of the Access header also
  // counts as Access, and an empty header is Unknown rather than an error.
  EXPECT_EQ(
      DataFileSniffer::formatOfHeader(QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0')),
      DataFileFormat::Sqlite);
  EXPECT_EQ(DataFileSniffer::formatOfHeader(QByteArray("\0\1\0\0Standard ACE DB\0", 20)),
            DataFileFormat::Access);
  EXPECT_EQ(DataFileSniffer::formatOfHeader(QByteArray()), DataFileFormat::Unknown);
}
