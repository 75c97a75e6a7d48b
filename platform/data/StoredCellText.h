#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "platform/data/FieldKind.h"

namespace qor::data {

class ColumnValues;

// The text of a stored cell as formatFieldValue gives it for editing a field of this kind
// without masks (the plain text a data file holds), made from the column's own kind: no
// QVariant, and no time-zone work, dates and moments being written as the wall-clock values
// they are. A text cell gives the column's own text; other texts are made in `scratch`.
// Nothing for a cell kept aside as it came (ColumnValues::Foreign), a large object, or a date
// outside the years 1 to 9999: the caller formats those from their value.
std::optional<QStringView> plainCellText(const ColumnValues& column, int row, FieldKind kind,
                                         QString& scratch);

}  // namespace qor::data
