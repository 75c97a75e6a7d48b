#include "platform/data/engines/postgres/PostgresConnection.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "platform/data/ConnectionString.h"
#include "platform/data/engines/postgres/PostgresDiagnostics.h"
#include "platform/data/engines/postgres/PostgresError.h"
#include "platform/data/engines/postgres/PostgresFunctions.h"
#include "platform/data/engines/postgres/PostgresRowStream.h"

namespace qor::data {

namespace {

// Type numbers whose kind the driver's Qt type does not tell: it reads int2 as int and
// bpchar as plain text.
constexpr int kSmallint = 21;
constexpr int kFixedChar = 1042;

}  // namespace

PostgresConnection::PostgresConnection(const ConnectionString& source)
    : QtSqlConnection(QStringLiteral("QPSQL")), source_(source) {
  QSqlDatabase& db = database();
  db.setHostName(source.server());
  if (source.port() > 0) db.setPort(source.port());
  db.setDatabaseName(source.database());
  db.setUserName(source.user());
  db.setPassword(source.password());
  openDatabase();
}

// The driver closes itself when it notices the server went away, but not on every path;
// libpq's own state tells the rest.
bool PostgresConnection::isLost() const {
  if (!database().isOpen()) return true;
  PGconn* connection = driverConnection();
  return connection && PQstatus(connection) == CONNECTION_BAD;
}

// The driver's handle is named after the type behind libpq's typedef.
PGconn* PostgresConnection::driverConnection() const {
  const QVariant handle = database().driver()->handle();
  if (!handle.isValid() ||
      (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
    return nullptr;
  return *static_cast<PGconn* const*>(handle.constData());
}

// On the driver's own connection, so the rows are those its transaction sees.
LoadedRows PostgresConnection::load(const QString& sql, const Params& params) {
  PGconn* connection = driverConnection();
  if (!database().isOpen() || !connection) return QtSqlConnection::load(sql, params);
  PostgresRowStream stream(connection, PostgresRowStream::Handle::Borrowed, sql, params);
  bool more = false;
  return loadRows(stream, std::numeric_limits<int>::max(), more);
}

// A connection of the stream's own, made as the driver's was and in its time zone, so the
// rows read the same as through load().
std::unique_ptr<RowStream> PostgresConnection::openRowStream(const QString& sql,
                                                             const Params& params) {
  PGconn* driver = driverConnection();
  if (!driver) return nullptr;
  const QByteArray host = source_.server().toUtf8(), database = source_.database().toUtf8(),
                   user = source_.user().toUtf8(), password = source_.password().toUtf8(),
                   port = source_.port() > 0 ? QByteArray::number(source_.port()) : QByteArray();
  const char* zone = PQparameterStatus(driver, "TimeZone");
  const QByteArray options =
      "-c DateStyle=ISO" + (zone ? " -c TimeZone=" + QByteArray(zone) : QByteArray());
  const char* keys[] = {"host",    "port", "dbname", "user", "password", "client_encoding",
                        "options", nullptr};
  const char* values[] = {host.constData(),     port.isEmpty() ? nullptr : port.constData(),
                          database.constData(), user.constData(),
                          password.constData(), "UTF8",
                          options.constData(),  nullptr};
  PGconn* own = PQconnectdbParams(keys, values, 0);
  if (PQstatus(own) != CONNECTION_OK) {
    const DataError failure = postgresFailure(own, nullptr);
    PQfinish(own);
    throw DataError(failure.message(), DataErrorKind::CannotOpen, failure.nativeCode());
  }
  return std::make_unique<PostgresRowStream>(own, PostgresRowStream::Handle::Owned, sql, params);
}

DataError PostgresConnection::errorOf(const QSqlError& error) const {
  return postgresError(error.nativeErrorCode(), engineText(error),
                       isLost() ? PostgresLink::Gone : PostgresLink::Up);
}

DataError PostgresConnection::statementError(const QSqlQuery& query) const {
  const QSqlError error = query.lastError();
  if (isLost()) return errorOf(error);
  const QString column =
      failedColumn(driverConnection(), error.nativeErrorCode(), diagnosticsOf(query));
  return postgresError(error.nativeErrorCode(), engineText(error), PostgresLink::Up, column);
}

// QPSQL would send a timestamp converted to UTC; as text it arrives as the local time it is.
QVariant PostgresConnection::boundValue(const QVariant& value) const {
  if (value.typeId() == QMetaType::QDateTime && !value.isNull())
    return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  return value;
}

FieldRefinement PostgresConnection::fieldRefinement() const {
  return [](const QSqlField& column, Field& field) {
    if (column.typeID() == kSmallint) field.kind = FieldKind::Smallint;
    if (column.typeID() == kFixedChar) field.kind = FieldKind::FixedChar;
  };
}

QStringList PostgresConnection::firstColumn(const QString& sql, const QString& table) const {
  QSqlQuery query = run(sql, table.isNull() ? Params{} : Params{{QStringLiteral("table"), table}});
  QStringList values;
  while (query.next()) values << query.value(0).toString();
  return values;
}

QStringList PostgresConnection::tables() const {
  return firstColumn(
      QStringLiteral(
          "select table_name from information_schema.tables where table_schema = current_schema() "
          "and table_type = 'BASE TABLE' order by table_name"),
      {});
}

// The system folds the names of its tables to lower case (Dialect::quote); others are
// found without case too.
QStringList PostgresConnection::columns(const QString& table) const {
  return firstColumn(
      QStringLiteral("select column_name from information_schema.columns where table_schema = "
                     "current_schema() "
                     "and lower(table_name) = lower(:table) order by ordinal_position"),
      table);
}

// One look at pg_catalog: every Recordset over a table asks this when it opens, and the
// information_schema views take milliseconds a question where this takes a fraction of one.
TableKeys PostgresConnection::tableKeys(const QString& table) const {
  QSqlQuery query =
      run(QStringLiteral("select a.attname, array_position(k.indkey::int2[], a.attnum), "
                         "a.attidentity <> '' or coalesce(pg_get_expr(d.adbin, d.adrelid) like "
                         "'nextval(%', false), "
                         "a.attnotnull "
                         "from pg_attribute a join pg_class c on c.oid = a.attrelid "
                         "join pg_namespace n on n.oid = c.relnamespace "
                         "left join pg_index k on k.indrelid = c.oid and k.indisprimary "
                         "left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum "
                         "where n.nspname = current_schema() and c.relname = :table "
                         "and c.relkind in ('r', 'p') and a.attnum > 0 and not a.attisdropped "
                         "order by a.attnum"),
          {{QStringLiteral("table"), table.toLower()}});
  TableKeys keys;
  std::vector<std::pair<int, QString>> primary;
  while (query.next()) {
    const QString column = query.value(0).toString();
    if (!query.isNull(1)) primary.emplace_back(query.value(1).toInt(), column);
    if (query.value(2).toBool()) keys.autoIncrement << column;
    if (query.value(3).toBool()) keys.notNull << column;
  }
  std::sort(primary.begin(), primary.end());
  for (const auto& [position, column] : primary) keys.primaryKey << column;
  return keys;
}

void PostgresConnection::installServerFunctions() {
  for (const QString& statement : postgresFunctionStatements()) exec(statement, {});
}

}  // namespace qor::data
