/*
 * Opens a data source through the driver its connection string names and forwards every catalogue,
 * statement and transaction call to that driver's engine connection, held in Private. The string's
 * text is kept so that live(), which each forwarded call goes through, can rebuild a connection
 * found lost before using it. Statement calls also pass through naming(), so a DataError they
 * raise carries the SQL text. Closing drops the engine connection, but the last chosen driver
 * stays, so engine(), dialect() and isServer() still answer.
 */
#include "platform/data/Connection.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/LoadedRows.h"
#include "platform/data/PreparedStatement.h"
#include "platform/data/RowStream.h"
#include "platform/data/TableKeys.h"
#include "platform/data/engines/EngineConnection.h"
#include "platform/data/engines/EngineDriver.h"

namespace qor::data {

namespace {

// What the unsupported-source message names: the file or folder, else the DSN.
QString sourceName(const ConnectionString& cs) {
  // Falls back from the file or folder to DSN, then to Data Source; empty when none is set.
  const QString path = cs.path();
  if (!path.isEmpty()) return path;
  const QString dsn = cs.value(QStringLiteral("DSN"));
  return dsn.isEmpty() ? cs.value(QStringLiteral("Data Source")) : dsn;
}

const EngineDriver& driverOf(const ConnectionString& cs) {
  // find yields null for an engine with no driver, which becomes a NotSupported error rather than
  // a null dereference.
  if (const EngineDriver* driver = EngineDriver::find(cs.engine())) return *driver;
  throw DataError(QStringLiteral("不支持的数据源: %1").arg(sourceName(cs)),
                  DataErrorKind::NotSupported);
}

// Runs a statement; a failure leaves with the statement's text on it (never its values).
template <typename Run>
auto naming(const QString& sql, Run&& run) {
  // The catch takes the error by non-const reference, so setStatement changes the very object that
  // the bare throw rethrows; other exception types pass through untouched.
  try {
    return run();
  } catch (DataError& error) {
    error.setStatement(sql);
    throw;
  }
}

}  // namespace

struct Connection::Private {
  QString text;
  // Starts at the SQLite driver, so engine(), dialect() and isServer() have a driver to ask before
  // any open.
  const EngineDriver* driver = EngineDriver::find(Engine::SQLite);
  std::unique_ptr<EngineConnection> engine;

  // The open engine connection, opened again first when the server was found gone.
  EngineConnection& live() {
    // Before any open, and after close(), statements fail as ConnectionLost.
    if (!engine) throw DataError(QStringLiteral("数据库连接未打开"), DataErrorKind::ConnectionLost);
    if (engine->isLost()) reopen();
    return *engine;
  }

  void reopen() {
    // The old connection is dropped first; if opening again throws, engine stays null, so later
    // calls fail at the check above until the next open.
    engine.reset();
    try {
      engine = driver->open(ConnectionString::parse(text));
    } catch (const DataError& error) {
      // Keeps the engine's native code but reports the kind as ConnectionLost, whatever kind the
      // reopening failed with.
      throw DataError(QStringLiteral("与数据库服务器的连接已断开: ") + error.message(),
                      DataErrorKind::ConnectionLost, error.nativeCode());
    }
  }
};

Connection::Connection() : d(std::make_unique<Private>()) {}

Connection::~Connection() = default;

void Connection::open(const QString& connectionString) {
  connect(connectionString, &EngineDriver::open);
}

void Connection::create(const QString& connectionString) {
  connect(connectionString, &EngineDriver::create);
}

void Connection::connect(const QString& connectionString, EngineOpening opening) {
  // Closing first means a failed open leaves the connection closed with an empty text, though
  // d->driver may already name the new engine.
  close();
  const ConnectionString cs = ConnectionString::parse(connectionString);
  d->driver = &driverOf(cs);
  // The member pointer picks EngineDriver::open or EngineDriver::create for the same parsed
  // string.
  d->engine = (d->driver->*opening)(cs);
  // Stored only after opening succeeded, so reopen() never works from a string that failed.
  d->text = connectionString;
}

void Connection::close() {
  d->engine.reset();
  d->text.clear();
}

bool Connection::isOpen() const { return d->engine != nullptr; }

bool Connection::isReadOnly() const { return d->engine && d->engine->isReadOnly(); }

bool Connection::makesTables() const { return d->engine && d->engine->makesTables(); }

Engine Connection::engine() const { return d->driver->engine(); }

bool Connection::isServer() const { return d->driver->isServer(); }

const Dialect& Connection::dialect() const { return d->driver->dialect(); }

QString Connection::connectionString() const { return d->text; }

QStringList Connection::tables() const { return d->live().tables(); }

bool Connection::tableExists(const QString& name) const {
  // Asks the engine for the whole table list on each call.
  return tables().contains(name, Qt::CaseInsensitive);
}

QStringList Connection::columns(const QString& table) const { return d->live().columns(table); }

bool Connection::hasColumn(const QString& table, const QString& column) const {
  return columns(table).contains(column, Qt::CaseInsensitive);
}

TableKeys Connection::tableKeys(const QString& table) const { return d->live().tableKeys(table); }

int Connection::exec(const QString& sql, const Params& params) {
  return naming(sql, [&] { return d->live().exec(sql, params); });
}

std::unique_ptr<PreparedStatement> Connection::prepare(const QString& sql) {
  return naming(sql, [&] { return d->live().prepare(sql); });
}

QVariant Connection::scalar(const QString& sql, const Params& params) {
  return naming(sql, [&] { return d->live().scalar(sql, params); });
}

LoadedRows Connection::load(const QString& sql, const Params& params) {
  return naming(sql, [&] { return d->live().load(sql, params); });
}

std::unique_ptr<RowStream> Connection::openRowStream(const QString& sql, const Params& params) {
  return naming(sql, [&] { return d->live().openRowStream(sql, params); });
}

std::unique_ptr<RowStream> Connection::openTableStream(const QString& table) {
  // Where the engine has no table stream, falls back to a quoted select of every row, which may
  // itself be null.
  if (auto stream = d->live().openTableStream(table)) return stream;
  return openRowStream(QStringLiteral("select * from ") + dialect().quote(table));
}

bool Connection::returnsInsertedRows() const { return d->live().returnsInsertedRows(); }

void Connection::beginTransaction() { d->live().beginTransaction(); }

void Connection::commit() { d->live().commit(); }

void Connection::rollback() { d->live().rollback(); }

void Connection::verifyTables(const QStringList& tables) const { d->live().verifyTables(tables); }

void Connection::installServerFunctions() { d->live().installServerFunctions(); }

}  // namespace qor::data
