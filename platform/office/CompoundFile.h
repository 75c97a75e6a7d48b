#pragma once

#include <QByteArray>
#include <QString>

namespace qor::office {

// The OLE2 compound file ("structured storage") that wraps the binary Office formats.
// This writer produces the smallest useful one: version 3 (512-byte sectors), a root
// storage holding a single stream, no mini stream and no DIFAT sectors. The header's
// 109 FAT slots then cover 109 × 128 sectors, which bounds the stream at a little under
// 7 MB (kMaxCompoundStreamSize); larger streams are refused, never truncated.
constexpr qint64 kMaxCompoundStreamSize =
    (109LL * 128 - 109 - 1) * 512;  // FAT and directory sectors take their share

// Builds the file image holding `stream` under `streamName` (at most 31 UTF-16 units).
// Streams shorter than 4096 bytes are padded with zeros to that size so they live in
// regular sectors; readers of the formats stored here stop at their own end record.
// Returns an empty array when the stream is larger than kMaxCompoundStreamSize.
QByteArray compoundFileWithStream(const QString& streamName, const QByteArray& stream);

}  // namespace qor::office
