#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qor::grid {

// The file `fileName` in a folder only the user may open (the user's runtime folder, else a
// folder in the user's own data), never the program folder, which other users may share and
// read. The folder is made when missing.
QString privateTempFile(const QString& fileName);

// The bitmap file a camera frame taken by the picture dialog is written to: "tmp.bmp" in
// the private folder.
QString capturedPictureFile();

// Writes `contents` to `fileName` in the private folder, replacing an earlier file of that
// name, readable and writable by the user only (no execute bits); the path written, or nothing when
// the file cannot be written (a program may still hold the earlier one open).
std::optional<QString> writePrivateFile(const QString& fileName, const QByteArray& contents);

}  // namespace qor::grid
