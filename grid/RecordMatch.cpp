#include "grid/RecordMatch.h"

#include <QVariant>

#include "platform/data/DelphiFormat.h"
#include "platform/data/Field.h"
#include "platform/data/Recordset.h"

namespace qor::grid {
namespace {

// An empty text is found in none: an empty search finds the empty values alone.
bool holds(const QString& text, const QString& part, Qt::CaseSensitivity caseSensitivity) {
  return !part.isEmpty() && text.contains(part, caseSensitivity);
}

}  // namespace

QString recordText(const data::Field& field, const QVariant& value) {
  if (value.isNull()) return {};
  switch (field.kind) {
    case data::FieldKind::Float:
    case data::FieldKind::Currency:
    case data::FieldKind::BCD:
      return data::floatToText(value.toDouble());
    default:
      break;
  }
  data::Field plain = field;
  plain.displayFormat.clear();
  plain.editFormat.clear();
  return data::formatFieldValue(plain, value, true);
}

bool locateMatches(const QString& recordText, const QString& typed, LocateRule rule) {
  if (recordText == typed) return true;
  if (rule.fuzzy) return holds(recordText, typed, Qt::CaseInsensitive);
  if (rule.prefix) return !typed.isEmpty() && recordText.startsWith(typed);
  return holds(typed, recordText, Qt::CaseSensitive);
}

bool replaceMatches(const QString& recordText, const QString& searchText, ReplaceSearchRule rule) {
  if (recordText.compare(searchText, rule.caseSensitivity) == 0) return true;
  return rule.fuzzy ? holds(recordText, searchText, rule.caseSensitivity)
                    : holds(searchText, recordText, rule.caseSensitivity);
}

int findRow(const data::Recordset& records, int field, int fromRow, const TextMatch& matches) {
  const data::Field& described = records.field(field);
  const int count = records.recordCount();
  for (int row = std::max(fromRow, 0); row < count; ++row)
    if (matches(recordText(described, records.valueAt(row, field)))) return row;
  return -1;
}

}  // namespace qor::grid
