#include "grid/PictureFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace qor::grid {

QString capturedPictureFile() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty())
    folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  folder = QDir(folder).filePath(QStringLiteral("qordesk-pictures"));
  QDir().mkpath(folder);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return QDir(folder).filePath(QStringLiteral("tmp.bmp"));
}

}  // namespace qor::grid
