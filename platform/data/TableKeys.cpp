#include "platform/data/TableKeys.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Dialect.h"

namespace qor::data {

namespace {

QSqlQuery run(Connection& connection, const QString& sql, const QString& table = {}) {
  QSqlQuery query(connection.database());
  query.setForwardOnly(true);
  if (!query.prepare(sql)) throw DataError(query.lastError().text());
  if (!table.isNull()) query.bindValue(QStringLiteral(":table"), table);
  if (!query.exec()) throw DataError(query.lastError().text());
  return query;
}

TableKeys sqliteKeys(Connection& connection, const QString& table) {
  QSqlQuery query = run(connection,
                        QStringLiteral("PRAGMA table_info(%1)").arg(connection.dialect().quote(table)));
  QMap<int, QString> keyByPosition;
  while (query.next())
    if (const int position = query.value(5).toInt(); position > 0)
      keyByPosition.insert(position, query.value(1).toString());
  return {keyByPosition.values(), {}};
}

// PostgreSQL folds the table names this system creates to lower case (Dialect::quote).
TableKeys postgresKeys(Connection& connection, const QString& table) {
  TableKeys keys;
  QSqlQuery key = run(connection, QStringLiteral(
      "select k.column_name from information_schema.table_constraints c "
      "join information_schema.key_column_usage k on k.constraint_name = c.constraint_name "
      "and k.constraint_schema = c.constraint_schema and k.table_name = c.table_name "
      "where c.constraint_type = 'PRIMARY KEY' and c.table_schema = current_schema() "
      "and c.table_name = :table order by k.ordinal_position"), table.toLower());
  while (key.next()) keys.primaryKey.append(key.value(0).toString());
  QSqlQuery numbered = run(connection, QStringLiteral(
      "select column_name from information_schema.columns where table_schema = current_schema() "
      "and table_name = :table and (is_identity = 'YES' or column_default like 'nextval(%')"),
      table.toLower());
  while (numbered.next()) keys.autoIncrement.append(numbered.value(0).toString());
  return keys;
}

TableKeys driverKeys(Connection& connection, const QString& table) {
  const QSqlIndex index = connection.database().primaryIndex(table);
  TableKeys keys;
  for (int i = 0; i < index.count(); ++i) keys.primaryKey.append(index.fieldName(i));
  return keys;
}

}  // namespace

TableKeys readTableKeys(Connection& connection, const QString& table) {
  switch (connection.engine()) {
    case Engine::SQLite: return sqliteKeys(connection, table);
    case Engine::PostgreSQL: return postgresKeys(connection, table);
    default: return driverKeys(connection, table);
  }
}

}  // namespace qor::data
