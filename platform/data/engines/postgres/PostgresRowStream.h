#pragma once

#include <libpq-fe.h>
#include <QString>

#include "platform/data/DataError.h"
#include "platform/data/Params.h"
#include "platform/data/RowStream.h"
#include "platform/data/engines/postgres/PostgresCells.h"

namespace qor::data {

// A statement's rows read through libpq a row at a time as the server sends them, numbers
// and dates in binary where the result allows (see CellFormat), so the first rows are
// there before the server has produced the last. When given a connection of its own, the
// stream closes it when done; on a borrowed one, a stream left early cancels the rest.
class PostgresRowStream final : public RowStream {
 public:
  enum class Handle { Borrowed, Owned };
  // Throws DataError with the server's words when the statement fails.
  PostgresRowStream(PGconn* connection, Handle handle, const QString& sql, const Params& params);
  ~PostgresRowStream() override;
  PostgresRowStream(const PostgresRowStream&) = delete;
  PostgresRowStream& operator=(const PostgresRowStream&) = delete;

  const std::vector<Field>& fields() const override { return fields_; }
  bool read(RowBatch& batch, int maxRows) override;

 private:
  void start(const QString& sql, const Params& params);
  void discardRest();

  PGconn* connection_;
  Handle handle_;
  std::vector<Field> fields_;
  CellFormat format_ = CellFormat::Text;
  bool exhausted_ = false;
};

// The failure a result (or, without one, the connection) reports, classified.
DataError postgresFailure(PGconn* connection, const PGresult* result);

}  // namespace qor::data
