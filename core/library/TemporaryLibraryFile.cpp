#include "core/library/TemporaryLibraryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/data/DataError.h"

namespace qor::core {

namespace {

QString unusedNameBeside(const QString& finalPath) {
  QString candidate;
  do {
    candidate = QStringLiteral("%1.%2.part")
                    .arg(finalPath)
                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
  } while (QFileInfo::exists(candidate));
  return candidate;
}

}  // namespace

TemporaryLibraryFile::TemporaryLibraryFile(QString finalPath)
    : finalPath_(std::move(finalPath)), path_(unusedNameBeside(finalPath_)) {}

TemporaryLibraryFile::~TemporaryLibraryFile() {
  if (moved_) return;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    QFile::remove(path_ + QLatin1String(suffix));
}

void TemporaryLibraryFile::moveIntoPlace() {
  // QFile::rename never replaces an existing file, also when it appears after a check.
  QFile built(path_);
  if (!built.rename(finalPath_))
    throw data::DataError(QStringLiteral("无法建立资源库文件“%1”: %2")
                              .arg(QDir::toNativeSeparators(finalPath_), built.errorString()),
                          data::DataErrorKind::CannotOpen);
  moved_ = true;
}

}  // namespace qor::core
