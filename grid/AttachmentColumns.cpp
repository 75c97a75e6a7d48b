#include "grid/AttachmentColumns.h"

#include "platform/data/Recordset.h"

namespace qor::grid {

bool holdsFiles(data::FieldKind kind) {
  return kind == data::FieldKind::Blob || kind == data::FieldKind::Graphic ||
         kind == data::FieldKind::TypedBinary;
}

int companionOf(const data::Recordset& records, int field) {
  return records.fieldIndex(records.field(field).name + QStringLiteral("kzm"));
}

QString attachmentExtension(const data::Recordset& records, int field) {
  const int companion = companionOf(records, field);
  const QString extension =
      companion < 0 ? QString() : records.value(companion).toString().trimmed();
  return extension.isEmpty() ? QStringLiteral(".doc") : extension;
}

void setCompanion(data::Recordset& records, int field, const QVariant& extension) {
  const int companion = companionOf(records, field);
  if (companion < 0) return;
  data::Field& description = records.field(companion);
  const bool readOnly = description.readOnly;
  description.readOnly = false;
  try {
    records.setValue(companion, extension);
  } catch (...) {
    description.readOnly = readOnly;
    throw;
  }
  description.readOnly = readOnly;
}

}  // namespace qor::grid
