#pragma once

#include <QString>

#include "core/dictionary/FieldInputRule.h"

namespace qor::data {
class Connection;
}

namespace qor::core {

// How a field of an application is entered: its choice list (value list or look-up table),
// input rule, read-only and pop-up-grid flags. A field without a dictionary row, or a
// dictionary without the columns asked for, gives no choices and no rule; a look-up table
// statement the engine refuses gives no choices. Other errors reach the caller.
FieldInput GetFieldInputRule(data::Connection& connection, const QString& appTitle,
                             const QString& fieldName);

}  // namespace qor::core
