#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace qor::test {

// Makes `path` a file of exactly these bytes; false when it cannot be written.
[[nodiscard]] inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The whole file, or nothing when it cannot be read.
inline QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace qor::test
