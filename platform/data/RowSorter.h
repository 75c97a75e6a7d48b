#pragma once

#include <vector>

namespace qor::data {

class ColumnValues;

struct SortColumn {
  int field;
  bool descending;
};

// Orders rows by the given columns, stably, nulls first ascending. Each row first gets an
// order key of its first column (ColumnValues::orderKey) kept beside it, so most
// comparisons never leave the array being sorted; only rows with equal keys compare fully.
void sortRows(std::vector<int>& rows, const std::vector<ColumnValues>& columns,
              const std::vector<SortColumn>& keys);

}  // namespace qor::data
