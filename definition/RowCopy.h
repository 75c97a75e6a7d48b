#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/data/LoadedRows.h"

namespace qor::data {
class Connection;
class RowStream;
}  // namespace qor::data

namespace qor::definition {

// The rows of one source table, a part at a time where the source can stream them, so a
// large table is never held whole.
class SourceRows {
 public:
  SourceRows(data::Connection& source, const QString& table);
  ~SourceRows();

  const std::vector<data::Field>& fields() const;
  // Hands each part to `take` in order; returns the number of rows.
  int forEachPart(const std::function<void(const data::LoadedRows&)>& take);

 private:
  std::unique_ptr<data::RowStream> stream_;
  data::LoadedRows whole_;  // the rows of a source that cannot stream
};

// A source column and the target column it is copied into.
struct ColumnCopy {
  int sourceColumn;
  QString targetColumn;
};

// Every source column but the auto-numbers, each into the column of its own name (a new
// table made from the source numbers its rows itself).
std::vector<ColumnCopy> copyOfOwnColumns(const std::vector<data::Field>& fields);
// The source columns whose names the target has (compared without case), into those, the
// auto-numbers included (the rows keep their numbers).
std::vector<ColumnCopy> copyOfSharedColumns(const std::vector<data::Field>& fields,
                                            const QStringList& targetColumns);

// Inserts every source row into the target table through one prepared insert; returns
// the number of rows. Runs inside the caller's transaction.
int copyRows(SourceRows& rows, const std::vector<ColumnCopy>& columns, data::Connection& library,
             const QString& table);

}  // namespace qor::definition
