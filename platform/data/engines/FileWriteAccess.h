#pragma once

class QFileInfo;

namespace qor::data {

// Whether the current user may write the file or folder by its mode bits: the write bit
// of the class (owner, group, others) the user falls in, and the system's own answer for
// everyone but the administrator. A file marked read-only is opened as such, even by the
// administrator, who could write it anyway.
bool isWritableByMode(const QFileInfo& info);

}  // namespace qor::data
