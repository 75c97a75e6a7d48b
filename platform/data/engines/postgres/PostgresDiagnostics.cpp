#include "platform/data/engines/postgres/PostgresDiagnostics.h"

#include <QSqlQuery>
#include <QSqlResult>
#include <libpq-fe.h>

namespace qor::data {

namespace {

QString field(const PGresult* result, int code) {
  return QString::fromUtf8(PQresultErrorField(result, code));
}

}  // namespace

PostgresDiagnostics diagnosticsOf(const QSqlQuery& failed) {
  const QSqlResult* driverResult = failed.result();
  if (!driverResult) return {};
  const QVariant handle = driverResult->handle();
  // The driver's PGresult*, which Qt names after the struct it points to.
  if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_result*") != 0) return {};
  const PGresult* result = *static_cast<PGresult* const*>(handle.constData());
  if (!result) return {};
  return {field(result, PG_DIAG_SCHEMA_NAME), field(result, PG_DIAG_TABLE_NAME),
          field(result, PG_DIAG_COLUMN_NAME), field(result, PG_DIAG_CONSTRAINT_NAME)};
}

}  // namespace qor::data
