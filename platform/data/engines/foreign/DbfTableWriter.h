#pragma once

#include <QStringList>
#include <memory>

#include "platform/data/engines/foreign/ForeignSource.h"

namespace qor::data {

struct DbfTable;

// The writer of a dBase/FoxPro table file (ForeignTableWriter), through shapelib. The
// file is open for writing from begin() to commit() or rollback(); each change is written
// and flushed at once, so the table's cursors read it, and the raw record it overwrote is
// kept. Rollback writes the kept records back in reverse order and gives the file its
// record count, length and end back; appended records go with them. Memo fields are
// refused (NotSupported); a value a field cannot hold, BadInput (DbfFieldText.h).
std::unique_ptr<ForeignTableWriter> openDbfTableWriter(const DbfTable& table,
                                                       const QStringList& columnNames);

}  // namespace qor::data
