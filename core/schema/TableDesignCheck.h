#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/schema/TableDesign.h"

namespace qor::core {

// The longest name every engine takes: PostgreSQL's 63 bytes of UTF-8 (21 Chinese
// characters), so a library can move between engines.
inline constexpr int kMaxNameBytes = 63;

// What is wrong with a name of a table ("数据表名称") or field ("字段名称") as the message
// shown to the user; empty when every engine can take it. Names are quoted by the dialect,
// so keywords and spaces inside are fine; ends of blanks, control characters, quotes,
// brackets, commas (the field lists are comma-separated) and over-long names are not.
QString nameProblem(const QString& name, const QString& what);

// The first problem of the design of a new table, as the message shown to the user;
// empty when it can be created on every engine: names SQLite keeps for its catalogue
// ("sqlite_…") and PostgreSQL's own column names (xmin, ctid, …) are refused everywhere.
// existingTables are the library's tables (compared without case, as PostgreSQL folds the names it
// is given).
QString newTableProblem(const TableDesign& design, const QStringList& existingTables);

// The first problem of fields to be added to the user's table that has existingColumns.
// The rows already there have no values for them, so they can be neither keys, automatic
// numbers nor required.
QString addedFieldsProblem(const QString& table, const QList<FieldDesign>& fields,
                           const QStringList& existingColumns);

// The first problem of changing the user's table that has the current fields: a new name
// must be a good field name, no two fields may end up with one name, key fields stay, at
// least one field stays, and added fields follow the rules above. A change that only adds
// is checked as addedFieldsProblem.
QString tableChangeProblem(const QString& table, const TableChange& change,
                           const QList<FieldDesign>& current);

}  // namespace qor::core
