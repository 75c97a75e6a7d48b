#pragma once

#include <optional>

#include "platform/office/ExportTable.h"

namespace qor::data {
class ColumnValues;
}

namespace qor::office {

// The typed value of a cell that a Recordset's column store holds by the column's kind or
// as null (not one kept aside as it came, whose value only the Recordset gives), as
// ExportTable::typedValue gives it: numbers, booleans, dates, times and moments; nothing for
// null, texts and large objects.
std::optional<TypedCell> storedTypedCell(const data::ColumnValues& column, int row);

}  // namespace qor::office
