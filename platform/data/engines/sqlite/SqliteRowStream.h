#pragma once

#include <QString>
#include <memory>

#include "platform/data/Params.h"
#include "platform/data/RowStream.h"

struct sqlite3;

namespace qor::data {

class SqliteStatement;

// A statement's rows read through the sqlite3 C API; the field kinds come from the declared
// column types. When given a connection of its own, the stream closes it when done.
class SqliteRowStream final : public RowStream {
 public:
  enum class Handle { Borrowed, Owned };
  SqliteRowStream(sqlite3* db, Handle handle, const QString& sql, const Params& params);
  ~SqliteRowStream() override;

  const std::vector<Field>& fields() const override { return fields_; }
  bool read(RowBatch& batch, int maxRows) override;

 private:
  sqlite3* db_;
  Handle handle_;
  std::unique_ptr<SqliteStatement> statement_;
  std::vector<Field> fields_;
  bool exhausted_ = false;
};

}  // namespace qor::data
