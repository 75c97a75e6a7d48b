#pragma once

// The raw sqlite3 C API the benchmarks measure against.
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace qor::bench {

// Ends the run at the first failure of the engine.
inline void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
}

// Steps through the statement reading every cell the cheapest way; answers a checksum of
// what it read, so that nothing can be left out.
inline qint64 rawScan(const QString& path, const QString& sql) {
  sqlite3* db = nullptr;
  check(sqlite3_open(path.toUtf8().constData(), &db), db);
  sqlite3_stmt* statement = nullptr;
  check(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), db);
  const int columns = sqlite3_column_count(statement);
  qint64 checksum = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int i = 0; i < columns; ++i) {
      switch (sqlite3_column_type(statement, i)) {
        case SQLITE_INTEGER: checksum += sqlite3_column_int64(statement, i); break;
        case SQLITE_FLOAT: checksum += static_cast<qint64>(sqlite3_column_double(statement, i)); break;
        case SQLITE_TEXT: checksum += *sqlite3_column_text(statement, i) + sqlite3_column_bytes(statement, i); break;
        default: break;
      }
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return checksum;
}

}  // namespace qor::bench
