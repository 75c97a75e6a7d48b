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
  // Hands each part to `take` in order until it returns false; returns the number of rows
  // handed over.
  int forEachPart(const std::function<bool(const data::LoadedRows&)>& take);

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

// Told after each part of the rows (a few thousand) is stored, with the rows stored so far;
// returning false stops the copy.
using RowProgress = std::function<bool(int rowsCopied)>;

struct CopiedRows {
  int rows = 0;
  bool cancelled =
      false;  // the progress stopped the copy: the caller's transaction is not to be kept
};

// Inserts every source row into the target table through one prepared insert. Runs
// inside the caller's transaction.
CopiedRows copyRows(SourceRows& rows, const std::vector<ColumnCopy>& columns,
                    data::Connection& library, const QString& table, const RowProgress& progress);

}  // namespace qor::definition
