#pragma once

#include <functional>
#include <optional>

#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/engines/EngineConnection.h"
#include "platform/data/engines/foreign/ForeignSource.h"

struct sqlite3;

namespace qor::data {

class SqliteStatement;

// A foreign source read through SQL: its tables are virtual tables of a private in-memory
// SQLite connection (ForeignTableModule.h), so statements, Recordsets and filters work on
// them as on a library file, in SQLite's SQL. Most sources can only be read: a statement
// that would write, and every transaction, is refused with a message that names the format
// and says how to get the data into a library, and nothing is changed. Sources that write
// rows (dBase tables) take inserts, updates and deletes of records and transactions; a
// statement that fails, or a transaction rolled back, leaves their files as they were. Their
// tables themselves cannot be made, changed or dropped.
class ForeignConnection : public EngineConnection {
 public:
  // Opens the source (again for each row stream, which reads through a copy of its own).
  using SourceOpener = std::function<std::unique_ptr<ForeignSource>()>;
  explicit ForeignConnection(SourceOpener open);
  ~ForeignConnection() override;

  // True for a source that writes no rows, or none of whose tables may be written.
  bool isReadOnly() const override;
  bool makesTables() const override { return false; }
  bool returnsInsertedRows() const override { return false; }
  QStringList tables() const override;
  QStringList columns(const QString& table) const override;
  TableKeys tableKeys(const QString& table) const override;
  int exec(const QString& sql, const Params& params) override;
  // Refused where the source writes no rows.
  std::unique_ptr<PreparedStatement> prepare(const QString& sql) override;
  QVariant scalar(const QString& sql, const Params& params) override;
  LoadedRows load(const QString& sql, const Params& params) override;
  std::unique_ptr<RowStream> openRowStream(const QString& sql, const Params& params) override;
  // Straight from the source's reader, on a copy of the source of the stream's own.
  std::unique_ptr<RowStream> openTableStream(const QString& table) override;
  // Refused where the source writes no rows; commit and rollback without a transaction do nothing.
  void beginTransaction() override;
  void commit() override;
  void rollback() override;

  // What SQLite's authorizer is told about the source and reports back.
  struct Guard {
    bool writesRows = false;
    bool changeRefused = false;  // set while a statement is compiled
  };

 private:
  // The statement prepared and bound, unless it would change what the source cannot.
  std::unique_ptr<SqliteStatement> prepareAllowed(const QString& sql, const Params& params);
  [[noreturn]] void refuseChange() const;
  // Runs statements; a writer's failure is thrown as the writer's own error, which SQLite
  // hands on only as text.
  template <class Run>
  auto reportingWriters(Run run);
  void execPlain(const char* sql);

  friend class ForeignRowStream;
  friend class ForeignPreparedStatement;
  SourceOpener open_;
  std::unique_ptr<ForeignSource> source_;
  sqlite3* db_ = nullptr;
  Guard guard_;
  std::optional<DataError> writeFailure_;
};

// The connection of a source opened from the connection string by Open.
template <std::unique_ptr<ForeignSource> (*Open)(const ConnectionString&)>
class ForeignSourceConnection final : public ForeignConnection {
 public:
  explicit ForeignSourceConnection(const ConnectionString& source)
      : ForeignConnection([source] { return Open(source); }) {}
};

}  // namespace qor::data
