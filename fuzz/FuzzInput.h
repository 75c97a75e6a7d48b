#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace qor::fuzz {

// Text the way a program receives it from a window or a string setting: the bytes read
// as UTF-8, invalid sequences becoming replacement characters.
inline QString textOf(const uint8_t* data, size_t size) {
  return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The file readers take a path, so each input is written to one file in memory-backed
// storage (or the temporary folder) and read from there, decoding included.
class InputFile {
 public:
  explicit InputFile(const QString& name) {
    const QString folder =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    path_ = QDir(folder).filePath(
        QStringLiteral("qor-fuzz-%1-%2").arg(QCoreApplication::applicationPid()).arg(name));
  }
  ~InputFile() { QFile::remove(path_); }
  const QString& path() const { return path_; }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const QString& write(const uint8_t* data, size_t size) {
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
      qFatal("fuzz harness: cannot write %s", qPrintable(path_));
    return path_;
  }

 private:
  QString path_;
};

}  // namespace qor::fuzz
