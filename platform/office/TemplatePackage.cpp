/*
 * Reads the parts of a zip-packaged Office file with libzip and saves a changed copy of it. The
 * archive is opened read-only in the constructor and discarded in the destructor. bytes and xml
 * read one part each, and every read or parse failure throws TemplateError with the message given
 * at construction. saveCopy copies the template file whole and replaces the listed parts, so parts
 * not in the map keep their template bytes.
 */
#include "platform/office/TemplatePackage.h"

#include <zip.h>
#include <QFile>
#include <QFileInfo>
#include <sstream>

#include "platform/office/TemplateError.h"

namespace qor::office {

TemplatePackage::TemplatePackage(const QString& path, const QString& unreadableMessage)
    : path_(path), unreadableMessage_(unreadableMessage) {
  int error = 0;
  zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  // libzip's error code is not passed on; the user sees only the given message.
  if (!zip_) throw TemplateError(unreadableMessage_);
}

// The archive was opened read-only, so discarding it writes nothing.
TemplatePackage::~TemplatePackage() { zip_discard(zip_); }

bool TemplatePackage::has(const QString& part) const {
  return zip_name_locate(zip_, part.toUtf8().constData(), 0) >= 0;
}

QByteArray TemplatePackage::bytes(const QString& part) const {
  const QByteArray entry = part.toUtf8();
  zip_stat_t stat;
  zip_file_t* file = zip_stat(zip_, entry.constData(), 0, &stat) == 0
                         ? zip_fopen(zip_, entry.constData(), 0)
                         : nullptr;
  if (!file) throw TemplateError(unreadableMessage_);
  // The buffer is sized from the stat, so a read returning fewer bytes is caught below as an
  // unreadable part.
  QByteArray contents(qsizetype(stat.size), Qt::Uninitialized);
  const zip_int64_t read = zip_fread(file, contents.data(), stat.size);
  zip_fclose(file);
  if (read != zip_int64_t(stat.size)) throw TemplateError(unreadableMessage_);
  return contents;
}

pugi::xml_document TemplatePackage::xml(const QString& part) const {
  const QByteArray contents = bytes(part);
  pugi::xml_document document;
  // parse_full keeps declarations, comments and processing instructions, so a saved part carries
  // them again.
  if (!document.load_buffer(contents.constData(), size_t(contents.size()), pugi::parse_full))
    throw TemplateError(unreadableMessage_);
  return document;
}

void TemplatePackage::saveCopy(const QString& outputPath,
                               const std::map<QString, QByteArray>& parts) const {
  // One message serves every failure below. canonicalFilePath is empty for a missing file, so a
  // new output never matches the existing template.
  const QString failed = QStringLiteral("无法写入文件: ") + outputPath;
  // Writing over the template itself would lose it when the writing fails.
  if (QFileInfo(outputPath).canonicalFilePath() == QFileInfo(path_).canonicalFilePath())
    throw TemplateError(failed);
  if (QFile::exists(outputPath) && !QFile::remove(outputPath)) throw TemplateError(failed);
  if (!QFile::copy(path_, outputPath)) throw TemplateError(failed);
  // The copy keeps the template's permissions; without WriteOwner a read-only template would give
  // a copy that cannot be opened for writing.
  QFile::setPermissions(outputPath, QFile::permissions(outputPath) | QFile::WriteOwner);
  int error = 0;
  zip_t* output = zip_open(QFile::encodeName(outputPath).constData(), 0, &error);
  if (!output) throw TemplateError(failed);
  // ZIP_FL_OVERWRITE replaces an entry of the same name, and a part not yet in the archive is
  // added.
  for (const auto& [name, contents] : parts) {
    // libzip reads the buffers when the archive is closed; the map outlives that.
    zip_source_t* source =
        zip_source_buffer(output, contents.constData(), zip_uint64_t(contents.size()), 0);
    if (!source || zip_file_add(output, name.toUtf8().constData(), source,
                                ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
      zip_discard(output);
      throw TemplateError(failed);
    }
  }
  // zip_close is where the archive is actually written; when it fails, zip_discard frees the
  // handle.
  if (zip_close(output) != 0) {
    zip_discard(output);
    throw TemplateError(failed);
  }
}

QByteArray xmlBytes(const pugi::xml_document& document) {
  std::ostringstream out;
  // format_raw writes no indentation or line breaks, so the indent string is unused.
  document.save(out, "", pugi::format_raw);
  return QByteArray::fromStdString(out.str());
}

// A file that cannot be opened or is shorter than eight bytes is not legacy; otherwise its first
// eight bytes are compared with the fixed eight-byte signature.
bool isLegacyOfficeFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) &&
         file.read(8) == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

}  // namespace qor::office
