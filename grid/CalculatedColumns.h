#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace qor::grid {

// The value of a record's column by name; nothing when the record has no such column.
using ColumnLookup = std::function<std::optional<QVariant>(const QString& name)>;

// The n-th calculated column of a grid, from its setting "caption:expression".
struct CalculatedColumn {
  QString fieldName;  // "CalcField" followed by n
  QString caption;    // before the first ":", else "计算" followed by n + 1
  bool captionFromSetting = false;
  QString expression;
};
CalculatedColumn calculatedColumn(int n, const QString& setting);

// The expression of a calculated column's setting "caption:expression": the part after the
// first ":", or the whole setting when it has none.
QString calculatedExpression(const QString& setting);

// What a calculated column shows for one record:
// - "序号" shows the record number;
// - "now-X" shows the completed years since the date in column X (nothing for no date);
// - otherwise the operands (column values, or the operand text itself when no column has
//   that name; anything not a number counts as 0) are combined strictly from left to right
//   by "+", "-", "*" and "/". A failed operation (division by zero) shows nothing, a whole
//   result shows as an integer and any other with two decimals ("##.00").
QString calculatedText(const QString& expression, int recordNumber, const ColumnLookup& columnValue,
                       const QDate& today = QDate::currentDate());

}  // namespace qor::grid
