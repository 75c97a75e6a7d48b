#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace qor::data {

// The blob file (".mb") beside a Paradox table, which holds the values of its memo, BLOb,
// OLE and graphic columns that do not fit in the record. The record's cell ends in ten
// bytes that place the value: its offset in the blob file with an index in the low byte,
// its length, and a modification number; the bytes before them (the leader) hold the start
// of the value, or all of it when it is short enough.
//
// pxlib reads these files too, but opens them for writing and overruns its stack on the
// block list, so the table source reads them itself.
class ParadoxBlobFile {
 public:
  // The blob file of the table file, found beside it whatever the case of its extension.
  static QString pathFor(const QString& tablePath);

  // An empty path, or a file that cannot be opened, gives a blob file without values: only
  // the values held whole in their records are read.
  explicit ParadoxBlobFile(const QString& path);

  // The value of a blob cell of `length` bytes; empty for an empty cell or a value that
  // cannot be found. A graphic's value starts with eight bytes of its own, left out.
  enum class Kind { Plain, Graphic };
  QByteArray read(const char* cell, int length, Kind kind);

 private:
  QByteArray readFromFile(quint32 place, quint32 size);

  QFile file_;
};

}  // namespace qor::data
