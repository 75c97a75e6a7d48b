#include "grid/PictureFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace qor::grid {

QString privateTempFile(const QString& fileName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty())
    folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  folder = QDir(folder).filePath(QStringLiteral("qordesk-files"));
  QDir().mkpath(folder);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return QDir(folder).filePath(fileName);
}

QString capturedPictureFile() { return privateTempFile(QStringLiteral("tmp.bmp")); }

std::optional<QString> writePrivateFile(const QString& fileName, const QByteArray& contents) {
  const QString path = privateTempFile(fileName);
  if (QFile::exists(path) && !QFile::remove(path)) return std::nullopt;
  QFile file(path);
  // Readable and writable by the user alone, and never executable, whatever it holds.
  if (!file.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner) ||
      file.write(contents) != contents.size() || !file.flush())
    return std::nullopt;
  return path;
}

}  // namespace qor::grid
