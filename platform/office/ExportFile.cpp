/*
 * Writes export bytes through QSaveFile, which replaces the target only on commit, so a failed
 * write leaves any earlier file as it was; each failure becomes a DataError carrying the file's
 * error text.
 */
#include "platform/office/ExportFile.h"

#include <QSaveFile>

#include "platform/data/DataError.h"

namespace qor::office {

QString cannotWriteText(const QString& path, const QString& reason) {
  return QStringLiteral("无法写入文件%1: %2").arg(path, reason);
}

void writeExportFile(const QString& path, const QByteArray& contents) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit())
    throw data::DataError(cannotWriteText(path, file.errorString()),
                          data::DataErrorKind::CannotOpen);
}

}  // namespace qor::office
