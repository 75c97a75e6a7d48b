#pragma once

#include <QString>

namespace qor::core {

// A library file under construction: a fresh name beside its final path (so the closing
// rename stays on one file system and is atomic), removed together with SQLite's side
// files when it goes out of scope without having been moved into place. A run that fails
// or is interrupted therefore never leaves a partial library under the final name.
class TemporaryLibraryFile {
 public:
  explicit TemporaryLibraryFile(QString finalPath);
  ~TemporaryLibraryFile();
  TemporaryLibraryFile(const TemporaryLibraryFile&) = delete;
  TemporaryLibraryFile& operator=(const TemporaryLibraryFile&) = delete;

  QString path() const { return path_; }

  // Renames the finished (closed) file to the final path. Throws DataError when a file
  // appeared there meanwhile: an existing library is never replaced.
  void moveIntoPlace();

 private:
  QString finalPath_;
  QString path_;
  bool moved_ = false;
};

}  // namespace qor::core
