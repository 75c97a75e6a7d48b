#pragma once

#include <QByteArray>
#include <QString>

namespace qor::office {

// Replaces the file with these bytes; throws DataError (CannotOpen) with the reason when
// it cannot be written.
void writeExportFile(const QString& path, const QByteArray& contents);

// "无法写入文件<path>: <reason>", the message of a file the writers cannot create.
QString cannotWriteText(const QString& path, const QString& reason);

}  // namespace qor::office
