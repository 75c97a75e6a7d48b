#pragma once

#include <functional>

#include "platform/data/ConnectionString.h"
#include "platform/data/engines/EngineConnection.h"
#include "platform/data/engines/foreign/ForeignSource.h"

struct sqlite3;

namespace qor::data {

class SqliteStatement;

// A foreign source read through SQL: its tables are virtual tables of a private in-memory
// SQLite connection (ForeignTableModule.h), so statements, Recordsets and filters work on
// them as on a library file, in SQLite's SQL. The source can only be read: a statement
// that would write, and every transaction, is refused with a message that names the format
// and says how to get the data into a library, and nothing is changed.
class ForeignConnection : public EngineConnection {
 public:
  // Opens the source (again for each row stream, which reads through a copy of its own).
  using SourceOpener = std::function<std::unique_ptr<ForeignSource>()>;
  explicit ForeignConnection(SourceOpener open);
  ~ForeignConnection() override;

  bool isReadOnly() const override { return true; }
  bool returnsInsertedRows() const override { return false; }
  QStringList tables() const override;
  QStringList columns(const QString& table) const override;
  TableKeys tableKeys(const QString& table) const override;
  int exec(const QString& sql, const Params& params) override;
  // Refused: every statement it could prepare would change the source.
  std::unique_ptr<PreparedStatement> prepare(const QString& sql) override;
  QVariant scalar(const QString& sql, const Params& params) override;
  LoadedRows load(const QString& sql, const Params& params) override;
  std::unique_ptr<RowStream> openRowStream(const QString& sql, const Params& params) override;
  // Straight from the source's reader, on a copy of the source of the stream's own.
  std::unique_ptr<RowStream> openTableStream(const QString& table) override;
  void beginTransaction() override;
  // Nothing can have been begun.
  void commit() override {}
  void rollback() override {}

 private:
  // The statement prepared and bound, unless it would write.
  std::unique_ptr<SqliteStatement> prepareReading(const QString& sql, const Params& params);
  [[noreturn]] void refuseChange() const;

  friend class ForeignRowStream;
  SourceOpener open_;
  std::unique_ptr<ForeignSource> source_;
  sqlite3* db_ = nullptr;
  bool changeRefused_ = false;  // set by SQLite's authorizer while a statement is compiled
};

// The connection of a source opened from the connection string by Open.
template <std::unique_ptr<ForeignSource> (*Open)(const ConnectionString&)>
class ForeignSourceConnection final : public ForeignConnection {
 public:
  explicit ForeignSourceConnection(const ConnectionString& source)
      : ForeignConnection([source] { return Open(source); }) {}
};

}  // namespace qor::data
