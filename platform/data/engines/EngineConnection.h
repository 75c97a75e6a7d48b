#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/data/LoadedRows.h"
#include "platform/data/Params.h"
#include "platform/data/TableKeys.h"

namespace qor::data {

class PreparedStatement;
class RowStream;

// An open connection of one engine, as its driver made it. Every failure is a DataError
// whose kind the engine's own code decided (see DataErrorKind).
class EngineConnection {
 public:
  virtual ~EngineConnection();

  // Opened without the right to write (a library file or folder that cannot be written).
  virtual bool isReadOnly() const;
  // Tables can be made in it: a library that can be written, not a file of another program.
  virtual bool makesTables() const;
  // The server went away (the connection must be opened again before the next statement).
  virtual bool isLost() const;
  // INSERT ... RETURNING hands the stored row back.
  virtual bool returnsInsertedRows() const = 0;

  // The catalogue. Table names compare without case; a missing table has no columns.
  virtual QStringList tables() const = 0;
  virtual QStringList columns(const QString& table) const = 0;
  virtual TableKeys tableKeys(const QString& table) const = 0;

  // Rows affected.
  virtual int exec(const QString& sql, const Params& params) = 0;
  virtual std::unique_ptr<PreparedStatement> prepare(const QString& sql) = 0;
  // First column of the first row; a null QVariant when there is no row.
  virtual QVariant scalar(const QString& sql, const Params& params) = 0;
  virtual LoadedRows load(const QString& sql, const Params& params) = 0;
  // The statement's rows through a connection of the stream's own, which another thread
  // may read while this connection goes on; null where the engine offers none.
  virtual std::unique_ptr<RowStream> openRowStream(const QString& sql, const Params& params);
  // Every row of one table, read the engine's quickest way; null where that is a plain
  // "select *" (Connection then streams that).
  virtual std::unique_ptr<RowStream> openTableStream(const QString& table);

  virtual void beginTransaction() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;

  // Reads the tables' storage through and throws DataError (CannotOpen) when it is
  // damaged. Nothing to do where a server keeps its own storage whole.
  virtual void verifyTables(const QStringList& tables) const;

  // The functions SQLite connections are given on opening, created in the database by
  // library creation on engines that keep them there.
  virtual void installServerFunctions();
};

}  // namespace qor::data
