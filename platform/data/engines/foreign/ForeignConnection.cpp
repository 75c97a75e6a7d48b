/*
 * Gives a foreign source an SQL face through a private in-memory SQLite database whose virtual
 * tables read the source's tables and, where allowed, write them. The constructor opens the source
 * through the stored opener, creates the database, attaches the tables and installs an authorizer
 * driven by guard_. Every statement is compiled through prepareAllowed, so a denied action turns
 * into a message that names the format. Statements run inside reportingWriters, which rethrows a
 * writer's own DataError, caught in writeFailure_, in place of SQLite's text. Streams for other
 * threads open a second copy of the source with the same opener.
 */
#include "platform/data/engines/foreign/ForeignConnection.h"

#include <sqlite3.h>

#include "platform/data/DataError.h"
#include "platform/data/PreparedStatement.h"
#include "platform/data/RowBatch.h"
#include "platform/data/engines/foreign/ForeignSource.h"
#include "platform/data/engines/foreign/ForeignTableModule.h"
#include "platform/data/engines/sqlite/SqliteError.h"
#include "platform/data/engines/sqlite/SqliteFunctions.h"
#include "platform/data/engines/sqlite/SqliteLoader.h"
#include "platform/data/engines/sqlite/SqliteRowStream.h"
#include "platform/data/engines/sqlite/SqliteStatement.h"

namespace qor::data {

namespace {

sqlite3* openMemoryDatabase() {
  sqlite3* db = nullptr;
  // Opened without SQLite's mutex, so the handle must not be used by two threads at once; row
  // streams get a connection of their own.
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
          SQLITE_OK ||
      !registerSqliteFunctions(db)) {
    const DataError error = sqliteError(db);
    sqlite3_close_v2(db);
    throw error;
  }
  sqlite3_extended_result_codes(db, 1);
  return db;
}

// Statements may read, and change records where the source writes rows, and nothing
// else: SQLite asks before compiling each action, so a statement that would create, drop
// or (on a read-only source) write or begin a transaction fails to compile with SQLITE_AUTH
// and the flag says why. PRAGMAs stay allowed for table_info and its kin.
int allowWhatTheSourceDoes(void* guard, int action, const char*, const char*, const char*,
                           const char*) {
  // guard_ is the user data given when the authorizer is installed in the constructor.
  auto& allowed = *static_cast<ForeignConnection::Guard*>(guard);
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_PRAGMA:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
      // Changes, transactions and savepoints pass only for a source that writes rows.
      if (allowed.writesRows) return SQLITE_OK;
      break;
    default:
      break;
  }
  // Everything that reaches here, such as CREATE, DROP, ALTER or ATTACH, is denied and noted.
  allowed.changeRefused = true;
  return SQLITE_DENY;
}

// Names match without case; the first match is returned.
const ForeignTable* findTable(const ForeignSource& source, const QString& name) {
  for (const ForeignTable& table : source.tables())
    if (table.name.compare(name, Qt::CaseInsensitive) == 0) return &table;
  return nullptr;
}

}  // namespace

ForeignConnection::ForeignConnection(SourceOpener open)
    : open_(std::move(open)), source_(open_()), db_(openMemoryDatabase()) {
  try {
    attachForeignTables(db_, *source_, writeFailure_);
    guard_.writesRows = source_->writesRows();
    // Installed last, once the tables are attached, so that setup is not judged by it.
    sqlite3_set_authorizer(db_, allowWhatTheSourceDoes, &guard_);
  } catch (...) {
    sqlite3_close_v2(db_);
    throw;
  }
}

// The virtual tables go before the source they read.
ForeignConnection::~ForeignConnection() { sqlite3_close_v2(db_); }

QStringList ForeignConnection::tables() const {
  QStringList names;
  for (const ForeignTable& table : source_->tables()) names << table.name;
  return names;
}

QStringList ForeignConnection::columns(const QString& table) const {
  QStringList names;
  if (const ForeignTable* found = findTable(*source_, table))
    for (const ForeignColumn& column : found->columns) names << column.name;
  return names;
}

// Read-only unless at least one table can be written at this moment.
bool ForeignConnection::isReadOnly() const {
  if (!source_->writesRows()) return true;
  for (int table = 0; table < int(source_->tables().size()); ++table)
    if (source_->canWrite(table)) return false;
  return true;
}

// Foreign tables have no keys: a Recordset finds a row to change by its values.
TableKeys ForeignConnection::tableKeys(const QString&) const { return {}; }

std::unique_ptr<SqliteStatement> ForeignConnection::prepareAllowed(const QString& sql,
                                                                   const Params& params) {
  // Cleared before compiling, so only a denial in this statement counts.
  guard_.changeRefused = false;
  try {
    auto statement = std::make_unique<SqliteStatement>(db_, sql);
    statement->bind(params);
    return statement;
  } catch (const DataError&) {
    // A compile failure caused by the authorizer becomes the refusal message; any other error goes
    // on unchanged.
    if (guard_.changeRefused) refuseChange();
    throw;
  }
}

void ForeignConnection::refuseChange() const {
  if (source_->writesRows())
    throw DataError(
        source_->formatName() + QStringLiteral("只能修改其中的记录，不能新建、改变或删除数据表。"),
        DataErrorKind::NotSupported);
  throw DataError(
      source_->formatName() +
          QStringLiteral(
              "只能读取，不能修改。要修改其中的数据，请先用“导入数据表”把它导入资源库。"),
      DataErrorKind::NotSupported);
}

template <class Run>
auto ForeignConnection::reportingWriters(Run run) {
  // writeFailure_ is the slot handed to attachForeignTables; clearing it first keeps an earlier
  // statement's failure from being reported here.
  writeFailure_.reset();
  try {
    return run();
  } catch (const DataError&) {
    // The writer's recorded error replaces SQLite's, which carries only text.
    if (writeFailure_) throw DataError(*writeFailure_);
    throw;
  }
}

int ForeignConnection::exec(const QString& sql, const Params& params) {
  const auto statement = prepareAllowed(sql, params);
  return reportingWriters([&] {
    while (statement->step()) {
    }
    // The number of rows changed by this statement.
    return sqlite3_changes(db_);
  });
}

// The rows of an import into a table of a source that writes rows.
class ForeignPreparedStatement final : public PreparedStatement {
 public:
  ForeignPreparedStatement(ForeignConnection& connection,
                           std::unique_ptr<SqliteStatement> statement)
      : connection_(connection), statement_(std::move(statement)) {}

  int execute(const std::vector<QVariant>& values) override {
    return connection_.reportingWriters([&] { return statement_->runWith(values); });
  }

 private:
  ForeignConnection& connection_;
  std::unique_ptr<SqliteStatement> statement_;
};

std::unique_ptr<PreparedStatement> ForeignConnection::prepare(const QString& sql) {
  // A read-only source is refused before anything is compiled.
  if (!source_->writesRows()) refuseChange();
  return std::make_unique<ForeignPreparedStatement>(*this, prepareAllowed(sql, {}));
}

QVariant ForeignConnection::scalar(const QString& sql, const Params& params) {
  const auto statement = prepareAllowed(sql, params);
  return reportingWriters([&] { return statement->step() ? statement->value(0) : QVariant(); });
}

LoadedRows ForeignConnection::load(const QString& sql, const Params& params) {
  // Compiled only to check it against the authorizer; loadWithSqlite compiles the text again.
  prepareAllowed(sql, params);
  return reportingWriters([&] { return loadWithSqlite(db_, sql, params); });
}

// Rows for another thread: a connection of the stream's own over a second copy of the
// source, since neither the SQLite handle nor the file readers may be shared by threads.
class ForeignRowStream final : public RowStream {
 public:
  ForeignRowStream(std::unique_ptr<ForeignConnection> connection, const QString& sql,
                   const Params& params)
      : connection_(std::move(connection)),
        rows_(connection_->db_, SqliteRowStream::Handle::Borrowed, sql, params) {}

  const std::vector<Field>& fields() const override { return rows_.fields(); }
  bool read(RowBatch& batch, int maxRows) override { return rows_.read(batch, maxRows); }

 private:
  std::unique_ptr<ForeignConnection> connection_;
  SqliteRowStream rows_;
};

std::unique_ptr<RowStream> ForeignConnection::openRowStream(const QString& sql,
                                                            const Params& params) {
  // Rows to read only: a change would go through the stream's copy of the source.
  if (!sqlite3_stmt_readonly(prepareAllowed(sql, params)->handle()))
    throw DataError(source_->formatName() + QStringLiteral("的行只能在这个连接上修改。"),
                    DataErrorKind::NotSupported);
  // The stream's connection is built from the same opener, so it reads a freshly opened source.
  return std::make_unique<ForeignRowStream>(std::make_unique<ForeignConnection>(open_), sql,
                                            params);
}

// A whole table read from the source's cursor without SQL in between.
class ForeignTableStream final : public RowStream {
 public:
  ForeignTableStream(std::unique_ptr<ForeignSource> source, int table)
      : source_(std::move(source)), rows_(source_->openCursor(table)) {
    for (const ForeignColumn& column : source_->tables()[size_t(table)].columns)
      fields_.push_back(declaredField(column.name, column.declaredType, false));
  }

  const std::vector<Field>& fields() const override { return fields_; }

  bool read(RowBatch& batch, int maxRows) override {
    // Returns false as soon as the cursor runs out, even if this batch took rows: with 30 rows
    // left and maxRows 100, 30 rows are added and false is returned.
    for (int row = 0; row < maxRows; ++row) {
      if (!rows_->next()) return false;
      for (int i = 0; i < int(fields_.size()); ++i) rows_->addTo(i, batch);
      batch.endRow();
    }
    return true;
  }

 private:
  std::unique_ptr<ForeignSource> source_;
  std::unique_ptr<ForeignCursor> rows_;
  std::vector<Field> fields_;
};

std::unique_ptr<RowStream> ForeignConnection::openTableStream(const QString& table) {
  const ForeignTable* found = findTable(*source_, table);
  if (!found) throw DataError(QStringLiteral("没有数据表: ") + table, DataErrorKind::MissingTable);
  // The index is found in this connection's source and used on the fresh copy returned by open_().
  return std::make_unique<ForeignTableStream>(open_(), int(found - source_->tables().data()));
}

void ForeignConnection::execPlain(const char* sql) {
  reportingWriters([&] {
    // This runs under the same authorizer, so BEGIN, COMMIT and ROLLBACK also pass only when the
    // source writes rows.
    SqliteStatement statement(db_, QString::fromLatin1(sql));
    statement.step();
  });
}

void ForeignConnection::beginTransaction() {
  if (!source_->writesRows()) refuseChange();
  execPlain("BEGIN");
}

void ForeignConnection::commit() {
  // Autocommit mode means no transaction is open, so commit and rollback without one do nothing.
  if (!sqlite3_get_autocommit(db_)) execPlain("COMMIT");
}

void ForeignConnection::rollback() {
  if (!sqlite3_get_autocommit(db_)) execPlain("ROLLBACK");
}

}  // namespace qor::data
