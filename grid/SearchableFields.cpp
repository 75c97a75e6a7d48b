#include "grid/SearchableFields.h"

#include "core/dictionary/CaptionServices.h"
#include "platform/data/Recordset.h"

namespace qor::grid {

bool isSearchableKind(data::FieldKind kind, FieldSelector selector) {
  switch (kind) {
    case data::FieldKind::String:
    case data::FieldKind::Smallint:
    case data::FieldKind::Integer:
    case data::FieldKind::Word:
    case data::FieldKind::Largeint:
    case data::FieldKind::Boolean:
    case data::FieldKind::Float:
    case data::FieldKind::Currency:
    case data::FieldKind::Date:
    case data::FieldKind::Time:
    case data::FieldKind::DateTime:
    case data::FieldKind::Bytes:
    case data::FieldKind::FixedChar:
    case data::FieldKind::WideString:
      return true;
    case data::FieldKind::BCD:
    case data::FieldKind::AutoInc:
      return selector == FieldSelector::GridWindow;
    default:
      return false;
  }
}

FieldCaption dictionaryCaption(data::Connection& connection, core::LibraryKind library,
                               const QString& appTitle) {
  return [&connection, library, appTitle](const QString& fieldName) {
    return core::GetFieldCaption(connection, library, appTitle, fieldName);
  };
}

QList<SearchableField> searchableFields(const data::Recordset& records,
                                        const FieldCaption& caption) {
  QList<SearchableField> fields;
  for (int i = 0; i < records.fieldCount(); ++i) {
    const data::Field& field = records.field(i);
    if (field.calculated || !isSearchableKind(field.kind, FieldSelector::Dialogs)) continue;
    const QString shown = caption(field.name);
    fields.append({field.name, shown.isEmpty() ? field.name : shown});
  }
  return fields;
}

}  // namespace qor::grid
