#pragma once

#include "platform/data/engines/EngineConnection.h"
#include "platform/data/engines/sqlite/SqliteFileAccess.h"

struct sqlite3;

namespace qor::data {

class ConnectionString;
class SqliteStatementCache;

// A library file opened through the sqlite3 C API. A writable library runs in WAL mode
// with a 5 s wait for another writer; one that cannot be written is opened read-only (or
// immutable when its folder cannot be written) and its journal mode is left alone.
// Opening never makes a file; create makes a new one.
class SqliteConnection final : public EngineConnection {
 public:
  explicit SqliteConnection(const ConnectionString& source);
  ~SqliteConnection() override;
  // The new, empty library file, opened. Throws DataError (BadInput) when the file exists.
  static std::unique_ptr<SqliteConnection> create(const ConnectionString& source);

  bool isReadOnly() const override { return readOnly_; }
  bool returnsInsertedRows() const override { return true; }
  QStringList tables() const override;
  QStringList columns(const QString& table) const override;
  TableKeys tableKeys(const QString& table) const override;
  int exec(const QString& sql, const Params& params) override;
  std::unique_ptr<PreparedStatement> prepare(const QString& sql) override;
  QVariant scalar(const QString& sql, const Params& params) override;
  LoadedRows load(const QString& sql, const Params& params) override;
  std::unique_ptr<RowStream> openRowStream(const QString& sql, const Params& params) override;
  void beginTransaction() override;
  void commit() override;
  void rollback() override;
  // PRAGMA quick_check of each table (its own pages only, so a large library's other
  // tables cost nothing).
  void verifyTables(const QStringList& tables) const override;

 private:
  // Whether opening may make the file.
  enum class Creation { Allowed, Refused };
  SqliteConnection(const ConnectionString& source, Creation creation);
  void openFile(const QString& path, Creation creation);
  void checkIsDatabase(const QString& path);

  sqlite3* db_ = nullptr;
  std::unique_ptr<SqliteStatementCache> statements_;  // made once the file is open
  QString path_;
  SqliteFileAccess access_ = SqliteFileAccess::ReadWrite;
  bool readOnly_ = false;
};

}  // namespace qor::data
