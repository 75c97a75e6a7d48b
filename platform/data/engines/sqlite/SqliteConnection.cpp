#include "platform/data/engines/sqlite/SqliteConnection.h"

#include <sqlite3.h>
#include <QFileInfo>
#include <QMap>
#include <QUrl>

#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"
#include "platform/data/PreparedStatement.h"
#include "platform/data/engines/EngineDriver.h"
#include "platform/data/engines/sqlite/SqliteError.h"
#include "platform/data/engines/sqlite/SqliteFileAccess.h"
#include "platform/data/engines/sqlite/SqliteFunctions.h"
#include "platform/data/engines/sqlite/SqliteLoader.h"
#include "platform/data/engines/sqlite/SqliteRowStream.h"
#include "platform/data/engines/sqlite/SqliteStatement.h"
#include "platform/data/engines/sqlite/SqliteStatementCache.h"

namespace qor::data {

namespace {

constexpr int kBusyWaitMs = 5000;

// A "file:" URI naming the file, so that the read-only and immutable options can be given.
QByteArray fileUri(const QString& path, SqliteFileAccess access) {
  QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
  uri += "?mode=ro";
  if (access == SqliteFileAccess::Immutable) uri += "&immutable=1";
  return uri;
}

// One row per column: position, name, type, not null, default, position in the key.
QString tableInfo(const QString& table) {
  return QStringLiteral("PRAGMA table_info(%1)").arg(dialectOf(Engine::SQLite).quote(table));
}

// Opens the file with the access it allows, making it only when asked. A handle is used by
// one thread at a time, so SQLite need not lock it around every call.
sqlite3* openHandle(const QString& path, SqliteFileAccess access, bool makeFile) {
  sqlite3* db = nullptr;
  const int create = makeFile ? SQLITE_OPEN_CREATE : 0;
  const int rc =
      access != SqliteFileAccess::ReadWrite
          ? sqlite3_open_v2(fileUri(path, access).constData(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
          : sqlite3_open_v2(path.toUtf8().constData(), &db,
                            SQLITE_OPEN_READWRITE | create | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    if (!db) throw sqliteError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    const DataError error = sqliteError(db);
    sqlite3_close_v2(db);
    throw error;
  }
  sqlite3_extended_result_codes(db, 1);
  // Another copy of the program may be writing; wait for it rather than fail.
  sqlite3_busy_timeout(db, kBusyWaitMs);
  if (!registerSqliteFunctions(db)) {
    const DataError error = sqliteError(db);
    sqlite3_close_v2(db);
    throw error;
  }
  return db;
}

}  // namespace

SqliteConnection::SqliteConnection(const ConnectionString& source)
    : SqliteConnection(source, Creation::Refused) {}

SqliteConnection::SqliteConnection(const ConnectionString& source, Creation creation) {
  try {
    openFile(source.path(), creation);
  } catch (...) {
    statements_.reset();
    sqlite3_close_v2(db_);
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  statements_.reset();
  sqlite3_close_v2(db_);
}

std::unique_ptr<SqliteConnection> SqliteConnection::create(const ConnectionString& source) {
  if (QFileInfo::exists(source.path()))
    throw DataError(QStringLiteral("文件已经存在: ") + source.path(), DataErrorKind::BadInput);
  return std::unique_ptr<SqliteConnection>(new SqliteConnection(source, Creation::Allowed));
}

void SqliteConnection::openFile(const QString& path, Creation creation) {
  const bool inMemory = path == QLatin1String(":memory:");
  if (creation == Creation::Refused && !inMemory && !QFileInfo::exists(path))
    throw DataError(missingFileText(path), DataErrorKind::CannotOpen,
                    QString::number(SQLITE_CANTOPEN));
  // An empty file would silently become an empty database on the first write.
  if (QFileInfo(path).exists() && QFileInfo(path).size() == 0)
    throw sqliteError(SQLITE_NOTADB, QStringLiteral("文件是空的: ") + path);
  path_ = path;
  access_ = sqliteFileAccess(path);
  readOnly_ = access_ != SqliteFileAccess::ReadWrite;
  db_ = openHandle(path, access_, creation == Creation::Allowed);
  statements_ = std::make_unique<SqliteStatementCache>(db_);
  checkIsDatabase(path);
  // Readers and a writer proceed side by side in WAL mode.
  if (!readOnly_) exec(QStringLiteral("PRAGMA journal_mode=WAL"), {});
}

// Opening reads nothing: the first read tells a foreign or damaged file.
void SqliteConnection::checkIsDatabase(const QString& path) {
  try {
    scalar(QStringLiteral("select count(*) from sqlite_master"), {});
  } catch (const DataError& error) {
    if (error.is(DataErrorKind::CannotOpen) || error.is(DataErrorKind::Busy)) throw;
    throw DataError(error.message() + QStringLiteral(": ") + path, DataErrorKind::CannotOpen,
                    error.nativeCode());
  }
}

QStringList SqliteConnection::tables() const {
  SqliteStatement statement(db_,
                            QStringLiteral("select name from sqlite_master where type = 'table' "
                                           "and name not like 'sqlite\\_%' escape '\\'"));
  QStringList names;
  while (statement.step()) names << statement.value(0).toString();
  return names;
}

QStringList SqliteConnection::columns(const QString& table) const {
  SqliteStatement statement(db_, tableInfo(table));
  QStringList names;
  while (statement.step()) names << statement.value(1).toString();
  return names;
}

TableKeys SqliteConnection::tableKeys(const QString& table) const {
  SqliteStatement statement(db_, tableInfo(table));
  QMap<int, QString> keyByPosition;
  QStringList notNull;
  while (statement.step()) {
    if (const int position = statement.value(5).toInt(); position > 0)
      keyByPosition.insert(position, statement.value(1).toString());
    if (statement.value(3).toInt() != 0) notNull << statement.value(1).toString();
  }
  return {keyByPosition.values(), {}, notNull};
}

// A statement run to its end holds nothing, so it is kept compiled for the next time; one
// that failed is reset at once, so it holds no lock meanwhile.
int SqliteConnection::exec(const QString& sql, const Params& params) {
  SqliteStatement& statement = statements_->prepared(sql);
  try {
    statement.bind(params);
    while (statement.step()) {
    }
  } catch (...) {
    statement.reset();
    throw;
  }
  return sqlite3_changes(db_);
}

namespace {

class SqlitePreparedStatement final : public PreparedStatement {
 public:
  SqlitePreparedStatement(sqlite3* db, const QString& sql) : statement_(db, sql) {}

  int execute(const std::vector<QVariant>& values) override { return statement_.runWith(values); }

 private:
  SqliteStatement statement_;
};

}  // namespace

std::unique_ptr<PreparedStatement> SqliteConnection::prepare(const QString& sql) {
  return std::make_unique<SqlitePreparedStatement>(db_, sql);
}

QVariant SqliteConnection::scalar(const QString& sql, const Params& params) {
  SqliteStatement statement(db_, sql);
  statement.bind(params);
  return statement.step() ? statement.value(0) : QVariant();
}

LoadedRows SqliteConnection::load(const QString& sql, const Params& params) {
  return loadWithSqlite(db_, sql, params);
}

// The second connection reads in WAL mode from the moment the stream starts, beside the
// writes of this one; a read-only library has no writes to step around.
std::unique_ptr<RowStream> SqliteConnection::openRowStream(const QString& sql,
                                                           const Params& params) {
  if (path_.isEmpty() || path_ == QLatin1String(":memory:")) return nullptr;  // nothing to share
  return std::make_unique<SqliteRowStream>(openHandle(path_, access_, false),
                                           SqliteRowStream::Handle::Owned, sql, params);
}

// The write lock is taken at the start, so a transaction waits its turn (busy timeout)
// instead of failing when another connection wrote between its reads and its first write.
void SqliteConnection::beginTransaction() { exec(QStringLiteral("BEGIN IMMEDIATE"), {}); }

void SqliteConnection::commit() { exec(QStringLiteral("COMMIT"), {}); }

void SqliteConnection::rollback() { exec(QStringLiteral("ROLLBACK"), {}); }

void SqliteConnection::verifyTables(const QStringList& tables) const {
  for (const QString& table : tables) {
    SqliteStatement check(
        db_, QStringLiteral("PRAGMA quick_check(%1)").arg(dialectOf(Engine::SQLite).quote(table)));
    QStringList problems;
    while (check.step())
      if (const QString line = check.value(0).toString(); line != QLatin1String("ok"))
        problems << line;
    if (!problems.isEmpty())
      throw sqliteError(SQLITE_CORRUPT, table + u' ' + problems.join(QStringLiteral("; ")));
  }
}

}  // namespace qor::data
