#include "platform/data/engines/postgres/PostgresDiagnostics.h"

#include <libpq-fe.h>
#include <QSqlQuery>
#include <QSqlResult>
#include <memory>

namespace qor::data {

namespace {

QString field(const PGresult* result, int code) {
  return QString::fromUtf8(PQresultErrorField(result, code));
}

QString firstIndexColumn(PGconn* connection, const QString& schema, const QString& index) {
  const QByteArray indexName = index.toUtf8(), schemaName = schema.toUtf8();
  const char* values[] = {indexName.constData(), schemaName.constData()};
  const std::unique_ptr<PGresult, decltype(&PQclear)> found(
      PQexecParams(connection,
                   "select a.attname from pg_index x join pg_class i on i.oid = x.indexrelid "
                   "join pg_namespace n on n.oid = i.relnamespace "
                   "join pg_attribute a on a.attrelid = x.indrelid and a.attnum = x.indkey[0] "
                   "where i.relname = $1 and n.nspname = $2",
                   2, nullptr, values, nullptr, nullptr, 0),
      &PQclear);
  if (PQresultStatus(found.get()) != PGRES_TUPLES_OK || PQntuples(found.get()) == 0) return {};
  return QString::fromUtf8(PQgetvalue(found.get(), 0, 0));
}

}  // namespace

PostgresDiagnostics diagnosticsOf(const PGresult* failed) {
  if (!failed) return {};
  return {field(failed, PG_DIAG_SCHEMA_NAME), field(failed, PG_DIAG_TABLE_NAME),
          field(failed, PG_DIAG_COLUMN_NAME), field(failed, PG_DIAG_CONSTRAINT_NAME)};
}

PostgresDiagnostics diagnosticsOf(const QSqlQuery& failed) {
  const QSqlResult* driverResult = failed.result();
  if (!driverResult) return {};
  const QVariant handle = driverResult->handle();
  // The driver's PGresult*, which Qt names after the struct it points to.
  if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_result*") != 0) return {};
  return diagnosticsOf(*static_cast<PGresult* const*>(handle.constData()));
}

QString failedColumn(PGconn* connection, const QString& sqlState,
                     const PostgresDiagnostics& diagnostics) {
  if (!diagnostics.column.isEmpty() || diagnostics.constraint.isEmpty() ||
      sqlState != QLatin1String("23505") || !connection)
    return diagnostics.column;
  return firstIndexColumn(connection, diagnostics.schema, diagnostics.constraint);
}

}  // namespace qor::data
