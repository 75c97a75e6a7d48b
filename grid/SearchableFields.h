#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "core/library/LibraryKind.h"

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

// The fields the record-find and replace dialogs offer, in data set order: stored fields of
// the string, integer, boolean, float, currency, date, time, date-time, bytes, fixed char
// and wide string kinds (auto-numbers and calculated columns are not searched).
QList<SearchableField> searchableFields(const data::Recordset& records, const FieldCaption& caption);

}  // namespace qor::grid
