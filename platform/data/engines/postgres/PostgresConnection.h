#pragma once

#include "platform/data/ConnectionString.h"
#include "platform/data/engines/QtSqlConnection.h"

typedef struct pg_conn PGconn;

namespace qor::data {

// A server library on PostgreSQL through Qt's QPSQL driver. The catalogue is read from
// information_schema with statements of its own, so a look-up on a lost connection fails
// as such instead of answering "no such table". Rows are loaded through libpq itself on
// the driver's connection (see PostgresRowStream), and a stream for another thread reads
// through a libpq connection of its own.
class PostgresConnection final : public QtSqlConnection {
 public:
  explicit PostgresConnection(const ConnectionString& source);

  bool isLost() const override;
  bool returnsInsertedRows() const override { return true; }
  QStringList tables() const override;
  QStringList columns(const QString& table) const override;
  TableKeys tableKeys(const QString& table) const override;
  void installServerFunctions() override;
  LoadedRows load(const QString& sql, const Params& params) override;
  std::unique_ptr<RowStream> openRowStream(const QString& sql, const Params& params) override;

 protected:
  DataError errorOf(const QSqlError& error) const override;
  // With the column a constraint failure is about, from the server's diagnostics.
  DataError statementError(const QSqlQuery& query) const override;
  QVariant boundValue(const QVariant& value) const override;
  FieldRefinement fieldRefinement() const override;

 private:
  // The driver's libpq connection; null when it has none.
  PGconn* driverConnection() const;
  QStringList firstColumn(const QString& sql, const QString& table) const;

  ConnectionString source_;
};

}  // namespace qor::data
