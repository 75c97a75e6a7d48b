#pragma once

#include <QString>
#include <functional>

class QVariant;

namespace qor::data {
class Recordset;
struct Field;
}  // namespace qor::data

namespace qor::grid {

// The text a find or replace compares a field's value by: the value itself as plain text,
// without the display masks of the grid (a float 1500.5 is "1500.5", a date "2024-03-01").
QString recordText(const data::Field& field, const QVariant& value);

// The options of the record-find dialog.
struct LocateRule {
  bool fuzzy = true;   // "摸糊查找": contained in the record, ignoring case
  bool prefix = true;  // "前方一致": the record begins with the typed text (without fuzzy)
};
// Equal texts always match; otherwise fuzzy finds the typed text inside the record's,
// prefix finds the record's text beginning with it, and with neither the record's text
// must lie inside the typed one. An empty text lies inside none, so an empty search finds
// the empty values alone.
bool locateMatches(const QString& recordText, const QString& typed, LocateRule rule);

// The search options of the replace dialog.
struct ReplaceSearchRule {
  bool fuzzy = false;  // "摸糊查找": the record contains the search text
  Qt::CaseSensitivity caseSensitivity = Qt::CaseSensitive;  // "区分大小写"
};
// Equal texts match; otherwise, with fuzzy, the record's text contains the search text,
// and without it the search text contains the record's (an empty one never).
bool replaceMatches(const QString& recordText, const QString& searchText, ReplaceSearchRule rule);

using TextMatch = std::function<bool(const QString& recordText)>;

// The first visible row at or after `fromRow` (counting from 0) whose field text matches;
// -1 when none does. The cursor does not move.
int findRow(const data::Recordset& records, int field, int fromRow, const TextMatch& matches);

}  // namespace qor::grid
