#include "platform/data/Connection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <sqlite3.h>

#include "platform/data/BoundValue.h"
#include "platform/data/PortableParameters.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "platform/data/engines/postgres/PostgresFunctions.h"
#include "platform/data/engines/sqlite/SqliteFunctions.h"
#include "platform/data/engines/sqlserver/FreeTdsConnectionText.h"

namespace qor::data {

namespace {

QString uniqueConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("qor.data.%1").arg(++counter);
}

// The engine's own words where it gave any.
QString engineText(const QSqlError& error) {
  const QString text = error.databaseText().trimmed();
  return text.isEmpty() ? error.text().trimmed() : text;
}

sqlite3* sqliteHandle(const QSqlDatabase& db) {
  const QVariant handle = db.driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

// What the unsupported-source message names: the file or folder, else the DSN.
QString sourceName(const ConnectionString& cs) {
  const QString path = cs.path();
  if (!path.isEmpty()) return path;
  const QString dsn = cs.value("DSN");
  return dsn.isEmpty() ? cs.value("Data Source") : dsn;
}

}  // namespace

struct Connection::Private {
  QString name = uniqueConnectionName();
  QString text;
  Engine engine = Engine::SQLite;
  QSqlDatabase db;

  void requireOpen() const {
    if (!db.isValid() || !db.isOpen()) throw DataError(QStringLiteral("数据库连接未打开"));
  }

  QSqlQuery run(const QString& sql, const Params& params) const {
    requireOpen();
    QSqlQuery query(db);
    bool ok;
    if (params.isEmpty()) {
      ok = query.exec(sql);
    } else {
      const PortableStatement portable = withPortableParameterNames(sql, params);
      ok = query.prepare(portable.sql);
      if (ok) {
        for (const auto& [name, value] : portable.params)
          query.bindValue(':' + name, boundValue(engine, value));
        ok = query.exec();
      }
    }
    if (!ok) throw DataError(engineText(query.lastError()));
    return query;
  }

  void openSqlite(const ConnectionString& cs) {
    db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(cs.path());
    // Another copy of the program may be writing; wait for it rather than fail.
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
    openDatabase();
    // Readers and a writer proceed side by side in WAL mode.
    run("PRAGMA journal_mode=WAL", {});
    sqlite3* handle = sqliteHandle(db);
    if (!handle || !registerSqliteFunctions(handle))
      throw DataError(handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                             : QStringLiteral("SQLite driver handle unavailable"));
  }

  void openPostgres(const ConnectionString& cs) {
    db = QSqlDatabase::addDatabase("QPSQL", name);
    db.setHostName(cs.server());
    if (cs.port() > 0) db.setPort(cs.port());
    db.setDatabaseName(cs.database());
    db.setUserName(cs.user());
    db.setPassword(cs.password());
    openDatabase();
  }

  void openSqlServer(const ConnectionString& cs) {
    db = QSqlDatabase::addDatabase("QODBC", name);
    db.setDatabaseName(freeTdsConnectionText(cs));
    openDatabase();
  }

  void openDatabase() {
    if (!db.open()) throw DataError(engineText(db.lastError()));
  }

  void release() {
    if (!db.isValid()) return;
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
  }
};

Connection::Connection() : d(std::make_unique<Private>()) {}

Connection::~Connection() { close(); }

void Connection::open(const QString& connectionString) {
  close();
  const ConnectionString cs = ConnectionString::parse(connectionString);
  d->engine = cs.engine();
  try {
    switch (cs.engine()) {
      case Engine::SQLite: d->openSqlite(cs); break;
      case Engine::PostgreSQL: d->openPostgres(cs); break;
      case Engine::SqlServer: d->openSqlServer(cs); break;
      default: throw DataError(QStringLiteral("不支持的数据源: %1").arg(sourceName(cs)));
    }
  } catch (const DataError&) {
    d->release();
    throw;
  }
  d->text = connectionString;
}

void Connection::close() {
  d->release();
  d->text.clear();
}

bool Connection::isOpen() const { return d->db.isValid() && d->db.isOpen(); }

Engine Connection::engine() const { return d->engine; }

const Dialect& Connection::dialect() const { return Dialect::forEngine(d->engine); }

QString Connection::connectionString() const { return d->text; }

QStringList Connection::tables() const {
  d->requireOpen();
  QStringList names = d->db.tables(QSql::Tables);
  if (d->engine == Engine::SQLite)  // SQLite's own bookkeeping (sqlite_sequence)
    names.removeIf([](const QString& n) { return n.startsWith("sqlite_", Qt::CaseInsensitive); });
  return names;
}

bool Connection::tableExists(const QString& name) const {
  return tables().contains(name, Qt::CaseInsensitive);
}

QStringList Connection::columns(const QString& table) const {
  // The driver looks the table up by its exact spelling; names here compare without case.
  const QStringList known = tables();
  const auto spelled = std::find_if(known.begin(), known.end(), [&](const QString& name) {
    return name.compare(table, Qt::CaseInsensitive) == 0;
  });
  const QSqlRecord record = d->db.record(spelled != known.end() ? *spelled : table);
  QStringList names;
  for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
  return names;
}

bool Connection::hasColumn(const QString& table, const QString& column) const {
  return columns(table).contains(column, Qt::CaseInsensitive);
}

int Connection::exec(const QString& sql, const Params& params) {
  return d->run(sql, params).numRowsAffected();
}

QVariant Connection::scalar(const QString& sql, const Params& params) {
  QSqlQuery query = d->run(sql, params);
  return query.next() ? query.value(0) : QVariant();
}

std::unique_ptr<Recordset> Connection::query(const QString& sql, const Params& params) {
  auto recordset = std::make_unique<Recordset>(*this);
  recordset->setSql(sql, params);
  recordset->open();
  return recordset;
}

// SQLite takes the write lock at the start, so a transaction waits its turn (busy timeout)
// instead of failing when another connection wrote between its reads and its first write.
void Connection::beginTransaction() {
  if (d->engine == Engine::SQLite) {
    d->run("BEGIN IMMEDIATE", {});
    return;
  }
  d->requireOpen();
  if (!d->db.transaction()) throw DataError(engineText(d->db.lastError()));
}

void Connection::commit() {
  d->requireOpen();
  if (!d->db.commit()) throw DataError(engineText(d->db.lastError()));
}

void Connection::rollback() {
  d->requireOpen();
  if (!d->db.rollback()) throw DataError(engineText(d->db.lastError()));
}

void Connection::installServerFunctions() {
  if (d->engine != Engine::PostgreSQL) return;
  for (const QString& statement : postgresFunctionStatements()) d->run(statement, {});
}

QSqlDatabase Connection::database() const { return d->db; }

}  // namespace qor::data
