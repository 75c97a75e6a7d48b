#pragma once

#include <QSqlDatabase>

#include "platform/data/QueryLoader.h"
#include "platform/data/engines/EngineConnection.h"

class QSqlError;
class QSqlQuery;

namespace qor::data {

class DataError;

// The part of the server engines that Qt's SQL drivers do alike: statements with named
// parameters, loading, the driver's catalogue and transactions. Each engine says how its
// errors read, how values travel and what its type numbers mean.
class QtSqlConnection : public EngineConnection {
 public:
  ~QtSqlConnection() override;

  bool returnsInsertedRows() const override;
  QStringList tables() const override;
  QStringList columns(const QString& table) const override;
  TableKeys tableKeys(const QString& table) const override;
  int exec(const QString& sql, const Params& params) override;
  std::unique_ptr<PreparedStatement> prepare(const QString& sql) override;
  QVariant scalar(const QString& sql, const Params& params) override;
  LoadedRows load(const QString& sql, const Params& params) override;
  void beginTransaction() override;
  void commit() override;
  void rollback() override;

 protected:
  // Adds a connection of the named Qt driver ("QPSQL", "QODBC") under a name of its own.
  explicit QtSqlConnection(const QString& driverName);

  QSqlDatabase& database() { return db_; }
  const QSqlDatabase& database() const { return db_; }
  // Opens the database set up by the engine; throws CannotOpen with the driver's cause.
  void openDatabase();
  // The statement prepared, bound and executed; throws the engine's classified error.
  QSqlQuery run(const QString& sql, const Params& params) const;
  [[noreturn]] void fail(const QSqlError& error) const;
  // The engine's own words where it gave any, else the driver's.
  static QString engineText(const QSqlError& error);

  virtual DataError errorOf(const QSqlError& error) const = 0;
  // The failure of an executed or prepared statement; engines whose driver keeps more on
  // the statement than QSqlError carries read it there.
  virtual DataError statementError(const QSqlQuery& query) const;
  // A parameter value as this engine should receive it.
  virtual QVariant boundValue(const QVariant& value) const;
  virtual FieldRefinement fieldRefinement() const;

 private:
  class Prepared;
  QString name_;
  QSqlDatabase db_;
};

}  // namespace qor::data
