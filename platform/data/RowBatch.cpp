#include "platform/data/RowBatch.h"

#include <cstring>

namespace qor::data {

RowBatch::RowBatch(int columnCount) : columnCount_(columnCount) {}

void RowBatch::clear() {
  rowCount_ = 0;
  cells_.clear();
  bytes_.clear();
}

void RowBatch::reserve(int rows) {
  const size_t cells = static_cast<size_t>(rows) * columnCount_;
  cells_.reserve(cells);
  bytes_.reserve(cells * 8);
}

void RowBatch::addNull() {
  Cell cell;
  cell.kind = CellKind::Null;
  cell.integer = 0;
  cells_.push_back(cell);
}

void RowBatch::addInteger(qint64 value) { addWhole(CellKind::Integer, value); }

void RowBatch::addDate(qint64 julianDay) { addWhole(CellKind::Date, julianDay); }

void RowBatch::addTime(qint64 msOfDay) { addWhole(CellKind::Time, msOfDay); }

void RowBatch::addDateTime(qint64 moment) { addWhole(CellKind::DateTime, moment); }

void RowBatch::addWhole(CellKind kind, qint64 value) {
  Cell cell;
  cell.kind = kind;
  cell.integer = value;
  cells_.push_back(cell);
}

void RowBatch::addReal(double value) {
  Cell cell;
  cell.kind = CellKind::Real;
  cell.real = value;
  cells_.push_back(cell);
}

void RowBatch::addText(const char* utf8, int length) { addSpan(CellKind::Text, utf8, length); }

void RowBatch::addBytes(const void* data, int length) { addSpan(CellKind::Bytes, data, length); }

void RowBatch::addSpan(CellKind kind, const void* data, int length) {
  Cell cell;
  cell.kind = kind;
  cell.span = {static_cast<quint32>(bytes_.size()), static_cast<quint32>(length)};
  if (length > 0)
    bytes_.insert(bytes_.end(), static_cast<const char*>(data),
                  static_cast<const char*>(data) + length);
  cells_.push_back(cell);
}

void RowBatch::appendTo(std::vector<ColumnValues>& columns) const {
  for (int column = 0; column < columnCount_; ++column) {
    ColumnValues& values = columns[column];
    for (int row = 0; row < rowCount_; ++row) {
      const Cell& cell = cells_[static_cast<size_t>(row) * columnCount_ + column];
      switch (cell.kind) {
        case CellKind::Integer:
          values.appendInteger(cell.integer);
          break;
        case CellKind::Real:
          values.appendReal(cell.real);
          break;
        case CellKind::Text:
          values.appendUtf8(bytes_.data() + cell.span.offset, static_cast<int>(cell.span.length));
          break;
        case CellKind::Bytes:
          values.appendBytes(bytes_.data() + cell.span.offset, static_cast<int>(cell.span.length));
          break;
        case CellKind::Date:
          values.appendDate(cell.integer);
          break;
        case CellKind::Time:
          values.appendTime(cell.integer);
          break;
        case CellKind::DateTime:
          values.appendDateTime(cell.integer);
          break;
        case CellKind::Null:
          values.appendNull();
          break;
      }
    }
  }
}

void settleUnknownKinds(std::vector<Field>& fields, const std::vector<ColumnValues>& columns,
                        int firstRow) {
  for (size_t i = 0; i < fields.size() && i < columns.size(); ++i) {
    if (fields[i].kind != FieldKind::Unknown || fields[i].calculated) continue;
    const ColumnValues& column = columns[i];
    for (int row = firstRow; row < column.size(); ++row) {
      if (column.isNull(row)) continue;
      switch (column.value(row).typeId()) {
        case QMetaType::LongLong:
          fields[i].kind = FieldKind::Integer;
          break;
        case QMetaType::Double:
          fields[i].kind = FieldKind::Float;
          break;
        case QMetaType::QByteArray:
          fields[i].kind = FieldKind::Blob;
          break;
        default:
          fields[i].kind = FieldKind::String;
          break;
      }
      break;
    }
  }
}

}  // namespace qor::data
