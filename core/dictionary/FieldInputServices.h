#pragma once

#include <QString>

#include "core/dictionary/FieldInputRule.h"

namespace qor::data {
class Connection;
}

namespace qor::core {

// How a field of an application is entered: its choice list (value list or look-up table),
// input rule, read-only and pop-up-grid flags. A failure ends the look-up quietly with what
// was found so far; a field without a dictionary row has no choices and no rule.
FieldInput GetFieldInputRule(data::Connection& connection, const QString& appTitle, const QString& fieldName);

}  // namespace qor::core
