#pragma once

#include <QString>

namespace qor::grid {

// The bitmap file a camera frame taken by the picture dialog is written to: "tmp.bmp" in
// a folder only the user may open (the user's runtime folder, else a folder in the user's
// own data), never the program folder, which other users may share and read.
QString capturedPictureFile();

}  // namespace qor::grid
