#include "platform/data/engines/foreign/DbfMemoFile.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace qor::data {

namespace {

constexpr qint64 kLargestMemo = 64 * 1024 * 1024;  // a damaged length reads no further

quint32 bigEndian32(const QByteArray& bytes, int at) {
  return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
}

quint32 littleEndian32(const QByteArray& bytes, int at) {
  return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
}

}  // namespace

QString DbfMemoFile::pathFor(const QString& tablePath) {
  const QFileInfo table(tablePath);
  const QStringList names =
      table.dir().entryList({table.completeBaseName() + QStringLiteral(".dbt"),
                             table.completeBaseName() + QStringLiteral(".fpt")},
                            QDir::Files);
  return names.isEmpty() ? QString() : table.dir().filePath(names.first());
}

DbfMemoFile::DbfMemoFile(const QString& path) : file_(path) {
  if (path.isEmpty() || !file_.open(QIODevice::ReadOnly)) return;
  const QByteArray header = file_.read(512);
  if (header.size() < 22) {
    file_.close();
    return;
  }
  if (QFileInfo(path).suffix().compare(QLatin1String("fpt"), Qt::CaseInsensitive) == 0) {
    layout_ = Layout::FoxPro;
    blockSize_ = qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(header.constData()) + 6);
  } else {
    // dBase IV gives its block size in the header and starts each memo with FF FF 08 00.
    const quint16 size =
        qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(header.constData()) + 20);
    layout_ = size > 0 ? Layout::DBase4 : Layout::DBase3;
    if (size > 0) blockSize_ = size;
  }
  if (blockSize_ <= 0) blockSize_ = 512;
}

QByteArray DbfMemoFile::read(qint64 block) {
  if (!isOpen() || block <= 0) return {};
  const qint64 offset = block * blockSize_;
  if (!file_.seek(offset)) return {};
  if (layout_ == Layout::DBase3) return readDBase3(offset);
  const QByteArray head = file_.read(8);
  if (head.size() < 8) return {};
  if (layout_ == Layout::FoxPro)
    return file_.read(std::min<qint64>(bigEndian32(head, 4), kLargestMemo));
  if (head.startsWith(QByteArray("\xFF\xFF\x08\x00", 4)))
    return file_.read(std::min<qint64>(qint64(littleEndian32(head, 4)) - 8, kLargestMemo));
  return readDBase3(offset);  // a dBase III memo in a file that gives a block size
}

// dBase III memos run to the first 0x1A (written twice) and may span blocks.
QByteArray DbfMemoFile::readDBase3(qint64 offset) {
  file_.seek(offset);
  QByteArray text;
  while (text.size() < kLargestMemo) {
    const QByteArray part = file_.read(blockSize_);
    if (part.isEmpty()) break;
    const qsizetype end = part.indexOf('\x1A');
    if (end >= 0) return text + part.left(end);
    text += part;
  }
  return text;
}

}  // namespace qor::data
