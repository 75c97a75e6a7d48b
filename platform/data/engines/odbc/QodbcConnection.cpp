#include "platform/data/engines/odbc/QodbcConnection.h"

#include <sql.h>
#include <sqlext.h>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include "platform/data/engines/odbc/OdbcError.h"

namespace qor::data {

namespace {

// The SQLSTATE of the first diagnostic record on a handle QODBC hands out; empty when the
// handle is gone or holds none. Reading a record leaves the records in place.
QString firstSqlState(SQLSMALLINT handleType, const QVariant& handle) {
  if (!handle.isValid() || handle.metaType() != QMetaType::fromType<SQLHANDLE>()) return {};
  const SQLHANDLE h = *static_cast<const SQLHANDLE*>(handle.constData());
  if (!h) return {};
  SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
  const SQLRETURN read =
      SQLGetDiagField(handleType, h, 1, SQL_DIAG_SQLSTATE, state, sizeof state, nullptr);
  if (!SQL_SUCCEEDED(read)) return {};
  return QString::fromLatin1(reinterpret_cast<const char*>(state));
}

}  // namespace

QodbcConnection::QodbcConnection() : QtSqlConnection(QStringLiteral("QODBC")) {}

// A connection that failed to open has no handle left to ask (QODBC frees it).
DataError QodbcConnection::errorOf(const QSqlError& error) const {
  const QString state = database().isOpen()
                            ? firstSqlState(SQL_HANDLE_DBC, database().driver()->handle())
                            : QString();
  return odbcError(state, engineText(error));
}

DataError QodbcConnection::statementError(const QSqlQuery& query) const {
  return odbcError(firstSqlState(SQL_HANDLE_STMT, query.result()->handle()),
                   engineText(query.lastError()));
}

}  // namespace qor::data
