#pragma once

#include "platform/data/engines/QtSqlConnection.h"

namespace qor::data {

class ConnectionString;

// A server library on PostgreSQL through Qt's QPSQL driver. The catalogue is read from
// information_schema with statements of its own, so a look-up on a lost connection fails
// as such instead of answering "no such table".
class PostgresConnection final : public QtSqlConnection {
 public:
  explicit PostgresConnection(const ConnectionString& source);

  bool isLost() const override;
  bool returnsInsertedRows() const override { return true; }
  QStringList tables() const override;
  QStringList columns(const QString& table) const override;
  TableKeys tableKeys(const QString& table) const override;
  void installServerFunctions() override;

 protected:
  DataError errorOf(const QSqlError& error) const override;
  // With the column a constraint failure is about, from the server's diagnostics.
  DataError statementError(const QSqlQuery& query) const override;
  QVariant boundValue(const QVariant& value) const override;
  FieldRefinement fieldRefinement() const override;

 private:
  QStringList firstColumn(const QString& sql, const QString& table) const;
  // The first column of a unique index (or of the unique constraint it stands for).
  QString firstIndexColumn(const QString& schema, const QString& index) const;
};

}  // namespace qor::data
