#pragma once

#include <QString>
#include <functional>

#include "definition/RowCopy.h"

namespace qor::data {
class Connection;
}

namespace qor::definition {

// Whether the table import copies the source rows or makes the empty table only.
enum class ImportRows { Copy, TableOnly };

// The target name of a source table: its first "$" removed (an Excel sheet "设备$" gives
// "设备").
QString importTargetName(const QString& sourceTable);

// Asked when the library already has a table of the target's name; true drops it.
using ReplaceQuestion = std::function<bool(const QString& table)>;

struct TableImportResult {
  bool imported = false;  // false when the existing table was kept or the import cancelled
  int rows = 0;
  bool cancelled = false;  // the progress stopped it: nothing was made or dropped
};

// Makes the table `target` in the library from the source table (see ImportStatement.h)
// and, with ImportRows::Copy, copies every row: each source column but the auto-numbers
// into the column of its position, through one bound insert statement, the new table and
// its rows in one transaction, so a failure leaves no half-made table. A table of that
// name already there is replaced (in that transaction) when `replace` says so, and kept,
// nothing done, otherwise. `progress` is told the rows copied after each part of them and
// may stop the import, which then leaves the library as it was. Throws DataError when the
// source cannot be read or the library refuses.
TableImportResult importTable(data::Connection& source, const QString& sourceTable,
                              data::Connection& library, const QString& target, ImportRows rows,
                              const ReplaceQuestion& replace, const RowProgress& progress = {});

}  // namespace qor::definition
