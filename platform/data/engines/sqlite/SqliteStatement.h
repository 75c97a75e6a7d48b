#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "platform/data/Params.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qor::data {

// One prepared statement on a sqlite3 connection, finalized on destruction. Parameters are
// bound by name (":Name") or position (from 1); values travel in their stored form
// (SqliteValue.h: dates as ISO text). Every failure
// throws the classified SQLite error.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const QString& sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void bind(const Params& params);
  void bindAt(int index, const QVariant& value);
  // Binds the values by position, steps to the end and resets, also when it fails; the
  // rows it changed. What a prepared change runs for each of its rows.
  int runWith(const std::vector<QVariant>& values);
  // Back to before the first step, every parameter unbound, ready to run again.
  void reset();
  // True while there is a row to read.
  bool step();
  int columnCount() const;
  // The stored value as SQLite holds it: integer, real, text, bytes or null.
  QVariant value(int column) const;

  sqlite3_stmt* handle() const { return statement_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace qor::data
