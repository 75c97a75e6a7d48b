#pragma once

#include <vector>

#include "platform/data/ColumnValues.h"
#include "platform/data/Field.h"

namespace qor::data {

// What a loader hands to the Recordset: the fields of the statement and their values,
// one ColumnValues per field, every column holding rowCount values.
struct LoadedRows {
  std::vector<Field> fields;
  std::vector<ColumnValues> columns;
  int rowCount = 0;
};

}  // namespace qor::data
