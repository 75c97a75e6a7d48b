#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "platform/data/Field.h"
#include "platform/data/Params.h"

namespace qor::data {

class Connection;

// Writes a Recordset's edits back to its base table with bound values and quoted names.
// An update finds its row by the key fields and the original values of the columns it
// changes (ADO's default criterion), so a row another copy changed meanwhile is not
// overwritten; a delete, by every original value. Without a key every original value
// locates the row. Originals compare NULL-safe, flags as flags and dates as the engine
// stores them; blobs take no part. Failures, a change whose row is gone or changed
// (DataErrorKind::RowChanged), and a keyless change that would reach several identical
// rows throw DataError.
class RowWriter {
 public:
  RowWriter(Connection& connection, QString table, QStringList keyFields);

  // The calculated fields take no part; values are indexed like fields.
  void update(const std::vector<Field>& fields, const std::vector<QVariant>& original,
              const std::vector<QVariant>& current);
  // The row as stored, with the engine's own numbering and defaults where it can read
  // them back; the other values as given.
  std::vector<QVariant> insert(const std::vector<Field>& fields, std::vector<QVariant> values);
  void remove(const std::vector<Field>& fields, const std::vector<QVariant>& original);

  // ADO's own words for an update or delete whose row is gone or changed.
  static QString rowNotFoundMessage();
  // ADO's own words for a keyless change that matches more than one row.
  static QString tooManyRowsMessage();

 private:
  // The row as read: `compared` tells which fields' original values take part.
  QString rowCondition(const std::vector<Field>& fields, const std::vector<QVariant>& original,
                       const std::vector<bool>& compared, Params& params) const;
  void requireSingleRow(const QString& condition, const Params& params) const;
  void requireRowFound(int rowsAffected) const;

  Connection& connection_;
  QString table_;
  QStringList keyFields_;
};

}  // namespace qor::data
