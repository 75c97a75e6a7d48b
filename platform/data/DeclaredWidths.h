#pragma once

#include <QVariant>
#include <vector>

#include "platform/data/Field.h"

namespace qor::data {

// Refuses a record whose text is longer than its column's declared width (varchar(100)
// takes 100 characters), before anything is written: SQLite would store it as it is and
// the server engines refuse it in words of their own. Throws DataError of kind TooLong
// naming the first such field. Only values that differ from `stored` are checked (an
// untouched value already in the table stays as it is); an empty `stored` checks every
// value, as for a new record.
void requireDeclaredWidths(const std::vector<Field>& fields, const std::vector<QVariant>& values,
                           const std::vector<QVariant>& stored);

}  // namespace qor::data
