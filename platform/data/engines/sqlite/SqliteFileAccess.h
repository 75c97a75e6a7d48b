#pragma once

#include <QString>

namespace qor::data {

// How a library file can be opened.
enum class SqliteFileAccess {
  ReadWrite,  // file and folder can be written (or the file is still to be made)
  ReadOnly,   // the file cannot be written; its folder can hold the shared-memory file
  Immutable,  // the folder cannot be written either, so nothing beside the file can be made
};

// Decided from the mode bits of the file and its folder, not from a failed open: the
// administrator may write anything, yet a library marked read-only is opened as such.
SqliteFileAccess sqliteFileAccess(const QString& path);

}  // namespace qor::data
