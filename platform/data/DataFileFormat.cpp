#include "platform/data/DataFileFormat.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <initializer_list>

namespace qor::data {

namespace {

bool startsWith(const QByteArray& header, const char* magic, int size, int offset = 0) {
  return header.size() >= offset + size && header.mid(offset, size) == QByteArray(magic, size);
}

quint16 word(const QByteArray& header, int offset) {
  return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(header.constData()) + offset);
}

quint8 byteAt(const QByteArray& header, int offset) { return quint8(header.at(offset)); }

bool isOneOf(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// dBase III to 7 and FoxPro: a known version byte, the date of the last change (year since
// 1900, month, day), a header of at least the terminator after its 32 bytes, and records.
bool isDBase(const QByteArray& header) {
  if (header.size() < 32) return false;
  const int version = byteAt(header, 0);
  const int month = byteAt(header, 2);
  const int day = byteAt(header, 3);
  return isOneOf(version, {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43, 0x63, 0x83, 0x8B, 0x8E,
                           0xCB, 0xF5, 0xFB}) &&
         month >= 1 && month <= 12 && day >= 1 && day <= 31 && word(header, 8) > 32 &&
         word(header, 10) > 0;
}

// Paradox 3 to 7 tables: a header in whole 2 KB blocks, the table kinds 0 (keyed) and 2
// (unkeyed), a block size of 1 to 32 KB units, and the file version 3 to 12.
bool isParadox(const QByteArray& header) {
  if (header.size() < 0x3A) return false;
  const int headerSize = word(header, 2);
  return word(header, 0) > 0 && headerSize > 0 && headerSize % 0x800 == 0 &&
         isOneOf(byteAt(header, 4), {0, 2}) &&
         isOneOf(byteAt(header, 5), {1, 2, 3, 4, 8, 16, 32}) && byteAt(header, 0x39) >= 3 &&
         byteAt(header, 0x39) <= 12;
}

}  // namespace

DataFileFormat DataFileSniffer::formatOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return DataFileFormat::Unknown;
  return formatOfHeader(file.read(kHeaderBytes));
}

DataFileFormat DataFileSniffer::formatOfHeader(const QByteArray& header) {
  if (startsWith(header, "SQLite format 3\0", 16)) return DataFileFormat::Sqlite;
  if (startsWith(header, "Standard Jet DB\0", 16, 4) ||
      startsWith(header, "Standard ACE DB\0", 16, 4))
    return DataFileFormat::Access;
  if (startsWith(header, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return DataFileFormat::Excel97;
  if (startsWith(header, "PK\x03\x04", 4)) return DataFileFormat::ExcelXml;
  if (isDBase(header)) return DataFileFormat::DBase;
  if (isParadox(header)) return DataFileFormat::Paradox;
  return DataFileFormat::Unknown;
}

}  // namespace qor::data
