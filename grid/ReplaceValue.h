#pragma once

#include <QString>

#include "grid/CalculatedColumns.h"

namespace qor::grid {

// The text with the first occurrence of `search` replaced by `replacement`; the rest keeps
// its case. Without case sensitivity the occurrence is found ignoring case. The text as it
// is when `search` is empty or not in it.
QString replaceFirstOccurrence(const QString& text, const QString& search,
                               const QString& replacement, Qt::CaseSensitivity caseSensitivity);

// The value of a "字段" replacement expression for one record, worked strictly from left to
// right over operands cut at "+", "-", "*" and "/". An operand is the value of the column
// of that name (a number when the column holds one) or else its own text (a number when it
// reads as one). "+" adds two numbers and otherwise joins their texts; "-" subtracts two
// numbers and otherwise removes the first occurrence of the right text from the left; "*"
// and "/" need two numbers. Any other combination, or a division by zero, gives the empty
// text. Numbers come out as the program writes floats ("105", "1500.5").
QString fieldExpressionValue(const QString& expression, const ColumnLookup& columnValue);

}  // namespace qor::grid
