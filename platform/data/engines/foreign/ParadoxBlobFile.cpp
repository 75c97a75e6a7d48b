#include "platform/data/engines/foreign/ParadoxBlobFile.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace qor::data {

namespace {

constexpr int kPlacement = 10;                      // offset and index, length, modification number
constexpr quint32 kLargestBlob = 64 * 1024 * 1024;  // a damaged length reads no further
constexpr int kGraphicPrefix = 8;
// A block of one value: type 2, block count, length, modification number, then the value.
constexpr int kSingleBlockHeader = 9;
// A block shared by up to 64 small values: a 12-byte header, then a slot of five bytes per
// value (its start and length in 16-byte units, modification number, bytes in its last unit).
constexpr int kSharedBlockHeader = 12;
constexpr int kSlotSize = 5;

quint32 littleEndian32(const char* bytes) {
  return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes));
}

}  // namespace

QString ParadoxBlobFile::pathFor(const QString& tablePath) {
  const QFileInfo table(tablePath);
  const QStringList names =
      table.dir().entryList({table.completeBaseName() + QStringLiteral(".mb")}, QDir::Files);
  return names.isEmpty() ? QString() : table.dir().filePath(names.first());
}

ParadoxBlobFile::ParadoxBlobFile(const QString& path) : file_(path) {
  if (!path.isEmpty()) file_.open(QIODevice::ReadOnly);
}

QByteArray ParadoxBlobFile::read(const char* cell, int length, Kind kind) {
  const int leader = length - kPlacement;
  if (leader < 0) return {};
  const quint32 place = littleEndian32(cell + leader);
  const quint32 size = littleEndian32(cell + leader + 4);
  if (size == 0 || size > kLargestBlob) return {};
  const QByteArray value =
      size <= quint32(leader) ? QByteArray(cell, qsizetype(size)) : readFromFile(place, size);
  return kind == Kind::Graphic ? value.mid(kGraphicPrefix) : value;
}

QByteArray ParadoxBlobFile::readFromFile(quint32 place, quint32 size) {
  const qint64 block = place & 0xFFFFFF00u;
  const int index = int(place & 0xFFu);
  if (!file_.isOpen() || block == 0 || !file_.seek(block)) return {};
  const QByteArray head = file_.read(kSharedBlockHeader);
  qint64 start = 0;
  if (head.startsWith('\x02') && index == 0xFF) {
    start = block + kSingleBlockHeader;
  } else if (head.startsWith('\x03') && index < 64) {
    if (!file_.seek(block + kSharedBlockHeader + index * kSlotSize)) return {};
    const QByteArray slot = file_.read(kSlotSize);
    if (slot.size() < kSlotSize || slot[0] == 0) return {};
    start = block + quint8(slot[0]) * 16;
  } else {
    return {};
  }
  if (!file_.seek(start)) return {};
  const QByteArray value = file_.read(size);
  return value.size() == qsizetype(size) ? value : QByteArray();
}

}  // namespace qor::data
