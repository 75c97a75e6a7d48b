/*
 * Writes a zip archive with libzip: opens the path truncated, adds each part from its in-memory
 * buffer, then closes, which is when the data are written. Each failure discards the archive and
 * throws CannotOpen with libzip's message.
 */
#include "platform/office/ZipPackage.h"

#include <zip.h>
#include <QFile>

#include "platform/data/DataError.h"
#include "platform/office/ExportFile.h"

namespace qor::office {

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& reason) {
  throw data::DataError(cannotWriteText(path, reason), data::DataErrorKind::CannotOpen);
}

}  // namespace

void writeZipPackage(const QString& path, const QList<ZipPart>& parts) {
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) {
    zip_error_t reason;
    // zip_open gives only an error code, turned into text through a zip_error_t that must be
    // finalized.
    zip_error_init_with_code(&reason, error);
    const QString text = QString::fromUtf8(zip_error_strerror(&reason));
    zip_error_fini(&reason);
    cannotWrite(path, text);
  }
  // The buffers are read when the archive is closed; `parts` outlives that.
  for (const ZipPart& part : parts) {
    zip_source_t* source =
        zip_source_buffer(zip, part.contents.constData(), zip_uint64_t(part.contents.size()), 0);
    if (!source || zip_file_add(zip, part.name.toUtf8().constData(), source,
                                ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // A source that zip_file_add refused still belongs to the caller.
      if (source) zip_source_free(source);
      // Read before zip_discard, which frees the archive and its error.
      const QString reason = QString::fromUtf8(zip_strerror(zip));
      zip_discard(zip);
      cannotWrite(path, reason);
    }
  }
  if (zip_close(zip) != 0) {
    const QString reason = QString::fromUtf8(zip_strerror(zip));
    zip_discard(zip);
    cannotWrite(path, reason);
  }
}

}  // namespace qor::office
