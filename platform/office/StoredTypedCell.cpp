/*
 * Maps one stored cell to a TypedCell by the column's cell type. It gives nothing for any state
 * but Present and for text, byte and variant columns.
 */
#include "platform/office/StoredTypedCell.h"

#include "platform/data/ColumnValues.h"

namespace qor::office {

std::optional<TypedCell> storedTypedCell(const data::ColumnValues& column, int row) {
  using CellType = data::ColumnValues::CellType;
  if (column.state(row) != data::ColumnValues::Present) return std::nullopt;
  switch (column.cellType()) {
    case CellType::Int:
    case CellType::LongLong:
      // Integers beyond 2^53 in magnitude lose precision when turned into a double.
      return TypedCell{TypedCell::Type::Number, double(column.integerAt(row))};
    case CellType::Double:
      return TypedCell{TypedCell::Type::Number, column.realAt(row)};
    case CellType::Bool:
      return TypedCell{TypedCell::Type::Boolean, column.integerAt(row) != 0 ? 1.0 : 0.0};
    case CellType::Date:
      return TypedCell{TypedCell::Type::Date, 0, column.integerAt(row)};
    case CellType::Time: {
      const qint64 ms = column.integerAt(row);
      // A value outside 0 to kMsPerDay - 1 milliseconds is not a time of day, so the cell gives
      // nothing.
      if (ms < 0 || ms >= data::ColumnValues::kMsPerDay) break;  // no time of day
      return TypedCell{TypedCell::Type::Time, 0, 0, int(ms)};
    }
    case CellType::DateTime: {
      // The stored moment is split into the day and the milliseconds within it, the two fields a
      // DateTime cell holds.
      const auto [day, ms] = data::ColumnValues::splitMoment(column.integerAt(row));
      return TypedCell{TypedCell::Type::DateTime, 0, day, ms};
    }
    case CellType::Text:
    case CellType::Bytes:
    case CellType::Variant:
      break;
  }
  return std::nullopt;
}

}  // namespace qor::office
