#include "platform/data/engines/sqlite/SqliteFileAccess.h"

#include <QFileInfo>

#include "platform/data/engines/FileWriteAccess.h"

namespace qor::data {

SqliteFileAccess sqliteFileAccess(const QString& path) {
  const QFileInfo file(path);
  if (!file.exists()) return SqliteFileAccess::ReadWrite;
  if (!isWritableByMode(QFileInfo(file.absolutePath()))) return SqliteFileAccess::Immutable;
  return isWritableByMode(file) ? SqliteFileAccess::ReadWrite : SqliteFileAccess::ReadOnly;
}

}  // namespace qor::data
