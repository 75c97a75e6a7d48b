#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace qor::office {

// One part of a zip package (the container of .docx and .xlsx files).
struct ZipPart {
  QString name;  // "word/document.xml"
  QByteArray contents;
};

// Replaces the file with a zip package of these parts, in this order. Throws DataError
// (CannotOpen) with libzip's reason when it cannot be written.
void writeZipPackage(const QString& path, const QList<ZipPart>& parts);

}  // namespace qor::office
