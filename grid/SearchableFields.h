#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "core/library/LibraryKind.h"
#include "platform/data/FieldKind.h"

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data

namespace qor::grid {

// The caption a field is offered under.
using FieldCaption = std::function<QString(const QString& fieldName)>;

// The dictionary caption of the application's fields (GetFieldCaption).
FieldCaption dictionaryCaption(data::Connection& connection, core::LibraryKind library,
                               const QString& appTitle);

struct SearchableField {
  QString name;
  QString caption;
};

// Who offers the fields: the record-find and replace dialogs, or the grid window's own
// selectors (the find bar and the group panel), which also take BCD and auto-number fields.
enum class FieldSelector { Dialogs, GridWindow };

// Whether a stored field of the kind can be searched: the string, integer, boolean, float,
// currency, date, time, date-time, bytes, fixed char and wide string kinds; never memo,
// picture or other large-object fields.
bool isSearchableKind(data::FieldKind kind, FieldSelector selector);

// The fields the record-find and replace dialogs offer, in data set order (auto-numbers and
// calculated columns are not searched).
QList<SearchableField> searchableFields(const data::Recordset& records,
                                        const FieldCaption& caption);

}  // namespace qor::grid
