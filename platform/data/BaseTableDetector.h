#pragma once

#include <QString>

namespace qor::data {

// The table a statement's rows can be written back to: the statement must be
// "select <plain column names or *> from <one table> [where ...] [order by ...]".
// Empty for anything else (aliases, joins, expressions, grouping, unions), which makes the
// Recordset read-only unless its base table is set by hand.
QString detectBaseTable(const QString& sql);

}  // namespace qor::data
