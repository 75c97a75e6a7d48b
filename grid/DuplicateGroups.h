#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/data/FieldKind.h"

namespace qor::data {
class Connection;
class Dialect;
class Recordset;
}  // namespace qor::data

namespace qor::grid {

// Whether the duplicate check can compare a field of this kind: BLOB, memo, picture, OLE and
// other large-object fields cannot be grouped.
bool isComparableKind(data::FieldKind kind);

// The values of `fields` that occur in more than one row of `table`, one row per group:
// the fields, then the number of rows holding them. Every name is quoted by the dialect.
QString duplicateGroupsSql(const data::Dialect& dialect, const QString& table,
                           const QStringList& fields);

// Runs that statement, once more when the first try fails (a busy library or a connection
// found lost answers the second time); a second failure reaches the caller as DataError.
std::unique_ptr<data::Recordset> findDuplicateGroups(data::Connection& connection,
                                                     const QString& table,
                                                     const QStringList& fields);

}  // namespace qor::grid
