#pragma once

#include <QtGlobal>
#include <vector>

#include "platform/data/ColumnValues.h"
#include "platform/data/Field.h"

namespace qor::data {

// The rows read into one batch at a time: a few milliseconds of work for either thread.
constexpr int kRowsPerBatch = 16384;

// Rows as an engine read them, cell by cell and row after row, before they become the typed
// columns of a Recordset: what a loading thread hands to the thread that owns the rows.
// Texts and bytes are kept as they came (UTF-8 for texts), so reading them stays cheap.
class RowBatch {
 public:
  explicit RowBatch(int columnCount = 0);

  int columnCount() const { return columnCount_; }
  int rowCount() const { return rowCount_; }
  void clear();
  // Room for this many rows of short cells.
  void reserve(int rows);

  // The cells of a row, column after column; endRow() closes the row.
  void addNull();
  void addInteger(qint64 value);
  void addReal(double value);
  void addText(const char* utf8, int length);
  void addBytes(const void* data, int length);
  // Dates, times and moments in the form ColumnValues keeps them (see there).
  void addDate(qint64 julianDay);
  void addTime(qint64 msOfDay);
  void addDateTime(qint64 moment);
  void endRow() { ++rowCount_; }

  // Appends every row to the first columnCount() columns, converting each cell to its
  // column's kind.
  void appendTo(std::vector<ColumnValues>& columns) const;

 private:
  enum class CellKind : quint8 { Null, Integer, Real, Text, Bytes, Date, Time, DateTime };
  struct Span {
    quint32 offset;
    quint32 length;
  };
  struct Cell {
    CellKind kind;
    union {
      qint64 integer;
      double real;
      Span span;
    };
  };
  void addSpan(CellKind kind, const void* data, int length);
  void addWhole(CellKind kind, qint64 value);

  int columnCount_;
  int rowCount_ = 0;
  std::vector<Cell> cells_;
  std::vector<char> bytes_;
};

// Gives a field whose kind the engine could not tell (an expression without a declared
// type) the kind of its first value among the rows from firstRow on.
void settleUnknownKinds(std::vector<Field>& fields, const std::vector<ColumnValues>& columns,
                        int firstRow);

}  // namespace qor::data
