#pragma once

#include <QPixmap>

namespace qor::definition {

// A small picture of a data form in that style: 0 labels above their edits ("垂直"),
// 1 labels beside them ("水平").
QPixmap formStylePreview(int style);

}  // namespace qor::definition
