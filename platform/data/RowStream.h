#pragma once

#include <vector>

#include "platform/data/Field.h"
#include "platform/data/LoadedRows.h"

namespace qor::data {

class RowBatch;

// The rows of one statement, read a batch at a time. A stream that an engine opens for a
// Recordset to finish on a thread of its own reads through a connection of its own, so the
// rows it reads are those of the moment it was opened, whatever is written meanwhile.
class RowStream {
 public:
  virtual ~RowStream();

  // The fields of the statement's columns, known before the first row is read.
  virtual const std::vector<Field>& fields() const = 0;
  // Appends up to maxRows further rows to the batch; false once no row is left.
  // Throws DataError when the engine fails.
  virtual bool read(RowBatch& batch, int maxRows) = 0;
};

// Reads up to maxRows further rows of the stream into typed column storage under the
// stream's fields; `more` tells whether rows are left.
LoadedRows loadRows(RowStream& stream, int maxRows, bool& more);

}  // namespace qor::data
