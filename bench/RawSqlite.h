#pragma once

// The raw sqlite3 C API the benchmarks measure against.
#include <sqlite3.h>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace qor::bench {

// Ends the run at the first failure of the engine.
inline void check(int rc, sqlite3* db) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
}

// A library file opened through the C API alone.
class RawDatabase {
 public:
  explicit RawDatabase(const QString& path) {
    check(sqlite3_open(path.toUtf8().constData(), &db_), db_);
  }
  ~RawDatabase() { sqlite3_close(db_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  // Prepares the statement and steps to its first row, reading its cells: what showing
  // the first record costs the engine itself. Answers a checksum of what it read.
  qint64 firstRow(const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr), db_);
    qint64 checksum = 0;
    const int rc = sqlite3_step(statement);
    check(rc, db_);
    if (rc == SQLITE_ROW)
      for (int i = 0; i < sqlite3_column_count(statement); ++i)
        checksum += sqlite3_column_bytes(statement, i);
    sqlite3_finalize(statement);
    return checksum;
  }

  // Steps through the statement reading every cell the cheapest way; answers a checksum of
  // what it read, so that nothing can be left out. Runs writes the same way.
  qint64 scan(const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr), db_);
    const int columns = sqlite3_column_count(statement);
    qint64 checksum = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(statement, i)) {
          case SQLITE_INTEGER:
            checksum += sqlite3_column_int64(statement, i);
            break;
          case SQLITE_FLOAT:
            checksum += static_cast<qint64>(sqlite3_column_double(statement, i));
            break;
          case SQLITE_TEXT:
            checksum += *sqlite3_column_text(statement, i) + sqlite3_column_bytes(statement, i);
            break;
          default:
            break;
        }
      }
    }
    check(rc, db_);
    sqlite3_finalize(statement);
    return checksum;
  }

  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

inline qint64 rawScan(const QString& path, const QString& sql) {
  return RawDatabase(path).scan(sql);
}

}  // namespace qor::bench
