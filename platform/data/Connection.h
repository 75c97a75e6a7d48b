#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/data/Engine.h"
#include "platform/data/Params.h"

namespace qor::data {

class ConnectionString;
class Dialect;
class EngineConnection;
class EngineDriver;
class PreparedStatement;
class RowStream;
struct LoadedRows;
struct TableKeys;

// A connection to a library or data source, opened from an ADO connection string through
// the driver of its engine (engines/). qordesk keeps one per process (the data module's
// shared connection); qorlabel and tests may open more. Statements take named parameters
// (":Name"). Every failure is a DataError of the kind the engine reported.
//
// A server connection found lost is reported once (ConnectionLost); the next statement
// opens it again from its connection string, so objects holding the Connection (a
// Recordset with its loaded rows and pending edit) carry on.
class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // SQLite: WAL journal, 5 s wait for another writer and the functions year, month, day,
  // now, getdate, str, len, left, right, mid, ucase, lcase. A library file or folder that
  // cannot be written is opened read-only. A zero-byte file is refused (CannotOpen).
  // Opening never makes a file: a missing one is CannotOpen with missingFileText.
  void open(const QString& connectionString);
  // Makes the new, empty library file the string names (SQLite) and opens it as `open`
  // does. An existing file is refused (BadInput) and left as it is.
  void create(const QString& connectionString);
  void close();
  bool isOpen() const;
  // Opened without the right to write: reads work, writes fail with ReadOnly.
  bool isReadOnly() const;
  // Tables can be made in it (by an import): a library that can be written, not a file of
  // another program, even one whose records can be changed.
  bool makesTables() const;

  Engine engine() const;
  // A library on a database server (SQL Server, PostgreSQL) rather than in a file.
  bool isServer() const;
  const Dialect& dialect() const;
  QString connectionString() const;

  // User tables, in the engine's order.
  QStringList tables() const;
  // Compared without case.
  bool tableExists(const QString& name) const;
  QStringList columns(const QString& table) const;
  // Asks the catalogue; table and column compared without case. False for a missing table.
  bool hasColumn(const QString& table, const QString& column) const;
  TableKeys tableKeys(const QString& table) const;

  // Rows affected.
  int exec(const QString& sql, const Params& params = {});
  // A statement that changes rows, compiled once for running many times (PreparedStatement.h).
  std::unique_ptr<PreparedStatement> prepare(const QString& sql);
  // First column of the first row; a null QVariant when there is no row.
  QVariant scalar(const QString& sql, const Params& params = {});
  // Every row of the statement in typed column storage (what a Recordset holds).
  LoadedRows load(const QString& sql, const Params& params = {});
  // The statement's rows on a connection of their own, for another thread to read while
  // this connection goes on writing; null where the engine offers none.
  std::unique_ptr<RowStream> openRowStream(const QString& sql, const Params& params = {});
  // Every row of the table, a part at a time, read the engine's quickest way (the rows of
  // a table import); null where the engine offers no stream.
  std::unique_ptr<RowStream> openTableStream(const QString& table);
  // INSERT ... RETURNING hands the stored row back (its number and defaults).
  bool returnsInsertedRows() const;

  void beginTransaction();
  void commit();
  void rollback();

  // Reads the named tables' storage through (SQLite: PRAGMA quick_check of each) and
  // throws DataError (CannotOpen, "资源库文件已损坏: ...") when it is damaged.
  void verifyTables(const QStringList& tables) const;

  // PostgreSQL: creates the functions SQLite gets on opening as SQL functions (library
  // creation runs this); nothing elsewhere.
  void installServerFunctions();

 private:
  using EngineOpening =
      std::unique_ptr<EngineConnection> (EngineDriver::*)(const ConnectionString&) const;
  void connect(const QString& connectionString, EngineOpening opening);

  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace qor::data
