#include "platform/data/RowStream.h"

#include <algorithm>

#include "platform/data/RowBatch.h"

namespace qor::data {

RowStream::~RowStream() = default;

LoadedRows loadRows(RowStream& stream, int maxRows, bool& more) {
  LoadedRows rows;
  rows.fields = stream.fields();
  for (const Field& field : rows.fields)
    rows.columns.emplace_back(ColumnValues::cellTypeFor(field.kind));
  RowBatch batch(static_cast<int>(rows.fields.size()));
  more = true;
  while (more && rows.rowCount < maxRows) {
    batch.clear();
    more = stream.read(batch, std::min(kRowsPerBatch, maxRows - rows.rowCount));
    batch.appendTo(rows.columns);
    rows.rowCount += batch.rowCount();
  }
  settleUnknownKinds(rows.fields, rows.columns, 0);
  return rows;
}

}  // namespace qor::data
