/*
 * Resolves a source's path to table files. A file yields itself, a folder yields its pattern
 * matches sorted by name, and anything else throws CannotOpen.
 */
#include "platform/data/engines/foreign/TableFiles.h"

#include <QDir>

#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"

namespace qor::data {

QFileInfoList tableFilesOf(const ConnectionString& source, const QString& pattern,
                           const QString& tables) {
  const QFileInfo place(source.path());
  if (place.isFile()) return {place};
  if (!place.isDir())
    throw DataError(QStringLiteral("找不到%1所在的文件夹: %2").arg(tables, source.path()),
                    DataErrorKind::CannotOpen);
  // A folder with no matching files gives an empty list, not an error.
  return QDir(place.filePath()).entryInfoList({pattern}, QDir::Files, QDir::Name);
}

}  // namespace qor::data
