#pragma once

#include <QString>
#include <QVariant>

#include "platform/data/FieldKind.h"

namespace qor::data {
class Recordset;
}

namespace qor::grid {

// Files and pictures are kept in large-object columns; a file's extension sits beside it in
// the companion column "<field>kzm" (".doc").

// The kinds of column that hold files or pictures.
bool holdsFiles(data::FieldKind kind);

// The companion column of `field`, or -1 when it has none (the field then holds a picture).
int companionOf(const data::Recordset& records, int field);

// The extension stored for the file in `field`, ".doc" when none is stored.
QString attachmentExtension(const data::Recordset& records, int field);

// Writes the companion of `field` in the record being edited, also where that column is
// read-only; nothing when `field` has no companion.
void setCompanion(data::Recordset& records, int field, const QVariant& extension);

}  // namespace qor::grid
