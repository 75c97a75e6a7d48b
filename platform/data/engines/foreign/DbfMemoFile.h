#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace qor::data {

// The memo file beside a dBase or FoxPro table, which holds the text of its memo columns
// (the table's memo cell holds a block number): ".dbt" of dBase III (text ending in 0x1A)
// and dBase IV (blocks with a length), ".fpt" of FoxPro (blocks with a type and length).
class DbfMemoFile {
 public:
  // The memo file of the table file, found beside it whatever the case of its extension.
  static QString pathFor(const QString& tablePath);

  // An empty path, or a file that cannot be opened, gives a memo file without texts.
  explicit DbfMemoFile(const QString& path);

  bool isOpen() const { return file_.isOpen(); }
  // The bytes of the memo starting at the block; empty for block 0 or past the end.
  QByteArray read(qint64 block);

 private:
  enum class Layout { DBase3, DBase4, FoxPro };
  QByteArray readDBase3(qint64 offset);

  QFile file_;
  Layout layout_ = Layout::DBase3;
  qint64 blockSize_ = 512;
};

}  // namespace qor::data
