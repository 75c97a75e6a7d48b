#pragma once

#include <QString>

namespace qor::core {

// The automatic code that follows the current maximum of a field (also used for the codes
// of navigation tree nodes): "0005" -> "0006", "A00001" -> "A00002", "A99B" -> "A100B",
// "12AB" -> "13AB"; a value without a number to count on gives zeros of its own length.
// An empty value gives "1".
QString NextCode(const QString& value);

}  // namespace qor::core
