#pragma once

struct sqlite3;

namespace qor::data {

class ForeignSource;

// Makes every table of the source a read-only virtual table of the SQLite connection,
// under the table's own name, so that statements (filters, sorting, counts, joins) run on
// the foreign rows as SQLite reads them, one row at a time and never the whole table at
// once. Writes to these tables change nothing (see ForeignConnection). The source must outlive the
// connection. Throws DataError when SQLite refuses a table.
void attachForeignTables(sqlite3* db, const ForeignSource& source);

}  // namespace qor::data
