#pragma once

#include <QString>
#include <list>
#include <memory>
#include <utility>

struct sqlite3;

namespace qor::data {

class SqliteStatement;

// The statements a connection runs again and again (the row inserts of an import, the
// same look-up for every record) kept compiled: compiling costs more than running a
// small statement. The few used last are kept; the rest are finalized.
class SqliteStatementCache {
 public:
  explicit SqliteStatementCache(sqlite3* db) : db_(db) {}
  ~SqliteStatementCache();
  SqliteStatementCache(const SqliteStatementCache&) = delete;
  SqliteStatementCache& operator=(const SqliteStatementCache&) = delete;

  // The statement, compiled once and handed out reset with no parameter bound. Throws
  // the classified SQLite error when it does not compile.
  SqliteStatement& prepared(const QString& sql);

 private:
  static constexpr size_t kKept = 16;
  sqlite3* db_;
  std::list<std::pair<QString, std::unique_ptr<SqliteStatement>>> recent_;  // used last first
};

}  // namespace qor::data
