#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/data/Engine.h"
#include "platform/data/Params.h"

class QSqlDatabase;

namespace qor::data {

class Dialect;
class Recordset;

// A connection to a library or data source, opened from an ADO connection string.
// qordesk keeps one per process (the data module's shared connection); qorlabel and tests
// may open more. Statements take named parameters (":Name").
class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Throws DataError with the engine's text. SQLite: WAL journal, 5 s busy timeout and the
  // functions year, month, day, now, getdate, str, len, left, right, mid, ucase, lcase.
  void open(const QString& connectionString);
  void close();
  bool isOpen() const;

  Engine engine() const;
  const Dialect& dialect() const;
  QString connectionString() const;

  // User and system tables, in the engine's order.
  QStringList tables() const;
  // Compared without case.
  bool tableExists(const QString& name) const;
  QStringList columns(const QString& table) const;
  // Asks the catalogue; table and column compared without case. False for a missing table.
  bool hasColumn(const QString& table, const QString& column) const;

  // Rows affected; throws DataError.
  int exec(const QString& sql, const Params& params = {});
  // First column of the first row; a null QVariant when there is no row.
  QVariant scalar(const QString& sql, const Params& params = {});
  // An opened Recordset over the statement.
  std::unique_ptr<Recordset> query(const QString& sql, const Params& params = {});

  void beginTransaction();
  void commit();
  void rollback();

  // PostgreSQL: creates the functions SQLite gets on opening as SQL functions (library
  // creation runs this); nothing elsewhere.
  void installServerFunctions();

  // For engine specifics (the sqlite3 handle is database().driver()->handle()).
  QSqlDatabase database() const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace qor::data
