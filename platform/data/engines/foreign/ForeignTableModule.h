#pragma once

#include <optional>

struct sqlite3;

namespace qor::data {

class DataError;
class ForeignSource;

// Makes every table of the source a virtual table of the SQLite connection, under the
// table's own name, so that statements (filters, sorting, counts, joins) run on the
// foreign rows as SQLite reads them, one row at a time and never the whole table at once.
// The rowid is the record number the source's cursor reports (or the row's place as read).
// Tables of a source that writes rows take inserts, updates and deletes through their
// writer, within SQLite's transactions and savepoints, and a writer's DataError is kept in
// writeFailure; the tables of other sources change nothing (see ForeignConnection). The
// source and writeFailure must outlive the connection. Throws DataError when SQLite
// refuses a table.
void attachForeignTables(sqlite3* db, const ForeignSource& source,
                         std::optional<DataError>& writeFailure);

}  // namespace qor::data
