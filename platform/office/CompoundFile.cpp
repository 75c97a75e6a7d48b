/*
 * Lays out a version 3 compound file as header, stream sectors, FAT sectors and one directory
 * sector, in that order, deriving each part's sector numbers from the stream's size. The FAT
 * chains the stream sectors one to the next, marks its own sectors and ends the directory's
 * one-sector chain; every other entry stays free.
 */
#include "platform/office/CompoundFile.h"

#include <QtEndian>

namespace qor::office {

namespace {

constexpr int kSectorSize = 512;
constexpr int kIdsPerFatSector = kSectorSize / 4;
constexpr int kHeaderFatSlots = 109;
constexpr int kMiniStreamCutoff = 4096;
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kNoStream = 0xFFFFFFFF;

void put16(QByteArray& data, int offset, quint16 value) {
  qToLittleEndian(value, data.data() + offset);
}
void put32(QByteArray& data, int offset, quint32 value) {
  qToLittleEndian(value, data.data() + offset);
}

// One 128-byte directory entry; type 5 is the root storage, 2 a stream.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 startSector,
                          quint32 size) {
  QByteArray entry(128, '\0');
  const QString clipped = name.left(31);
  for (int i = 0; i < clipped.size(); ++i) put16(entry, i * 2, clipped.at(i).unicode());
  // Name length in bytes, counting the terminating zero: "Root Entry" is 10 units, so 22.
  put16(entry, 64, quint16((clipped.size() + 1) * 2));
  entry[66] = char(type);
  entry[67] = 1;  // black: a one-node red-black tree needs no balancing
  put32(entry, 68, kNoStream);
  put32(entry, 72, kNoStream);
  put32(entry, 76, child);
  put32(entry, 116, startSector);
  put32(entry, 120, size);
  return entry;
}

QByteArray unusedDirectoryEntry() {
  QByteArray entry(128, '\0');
  put32(entry, 68, kNoStream);
  put32(entry, 72, kNoStream);
  put32(entry, 76, kNoStream);
  return entry;
}

}  // namespace

QByteArray compoundFileWithStream(const QString& streamName, const QByteArray& stream) {
  if (stream.size() > kMaxCompoundStreamSize) return {};
  QByteArray body = stream;
  if (body.size() < kMiniStreamCutoff) body.append(kMiniStreamCutoff - body.size(), '\0');
  // Example: a 100-byte stream is padded to 4096 bytes, 8 sectors; 5000 bytes round up to 10
  // sectors, 5120 bytes.
  const int streamSectors = int((body.size() + kSectorSize - 1) / kSectorSize);
  body.append(streamSectors * kSectorSize - body.size(), '\0');

  // Sectors: the stream, then the FAT, then one directory sector.
  int fatSectors = 1;
  while (fatSectors * kIdsPerFatSector < streamSectors + fatSectors + 1) ++fatSectors;
  // The FAT must cover the stream, its own sectors and the directory sector: 8 stream sectors need
  // 1 FAT sector (128 ≥ 10), 200 need 2 (256 ≥ 203). Beyond the 109 header slots DIFAT sectors
  // would be needed, which this writer does not make.
  if (fatSectors > kHeaderFatSlots) return {};
  const quint32 firstFat = quint32(streamSectors);
  const quint32 directorySector = firstFat + quint32(fatSectors);

  // Filled with 0xFF, so every entry not set below reads as a free sector.
  QByteArray fat(fatSectors * kSectorSize, '\xFF');
  for (int s = 0; s < streamSectors; ++s)
    put32(fat, s * 4, s + 1 < streamSectors ? quint32(s + 1) : kEndOfChain);
  for (int f = 0; f < fatSectors; ++f) put32(fat, int(firstFat + f) * 4, kFatSector);
  put32(fat, int(directorySector) * 4, kEndOfChain);

  QByteArray directory;
  // The root's child is entry 1, the stream; with no mini stream the root has no start sector and
  // size 0.
  directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
  directory += directoryEntry(streamName, 2, kNoStream, 0, quint32(body.size()));
  // Two unused entries fill the 512-byte sector with four entries of 128 bytes.
  directory += unusedDirectoryEntry();
  directory += unusedDirectoryEntry();

  // Fields not set stay zero, among them the mini FAT and DIFAT sector counts.
  QByteArray header(kSectorSize, '\0');
  const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int i = 0; i < 8; ++i) header[i] = char(signature[i]);
  put16(header, 24, 0x003E);  // minor version
  put16(header, 26, 0x0003);  // major version 3: 512-byte sectors
  put16(header, 28, 0xFFFE);  // little-endian byte order mark
  put16(header, 30, 9);       // sector shift: 2^9
  put16(header, 32, 6);       // mini sector shift: 2^6
  put32(header, 44, quint32(fatSectors));
  put32(header, 48, directorySector);
  put32(header, 56, kMiniStreamCutoff);
  put32(header, 60, kEndOfChain);  // no mini FAT
  put32(header, 68, kEndOfChain);  // no DIFAT sectors
  for (int slot = 0; slot < kHeaderFatSlots; ++slot)
    put32(header, 76 + slot * 4, slot < fatSectors ? firstFat + quint32(slot) : kFreeSector);

  return header + body + fat + directory;
}

}  // namespace qor::office
