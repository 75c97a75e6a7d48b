#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qor::data {
class Dialect;
struct Field;
}  // namespace qor::data

namespace qor::definition {

// The column type a source column gets in a table made by the table import, in the words
// of the library's creation script (the dialect turns them into the engine's):
// auto-number "int IDENTITY(1,1) PRIMARY KEY", yes/no "bit", memo "ntext", large objects
// "image", integers "INT", currency "decimal(19,4)", floating point "float", dates and
// times "DATETIME", anything else "nvarchar(" display width ")".
QString importedColumnType(const data::Field& field);

// The key column added to a table whose source has no auto-number column: "ID", or the
// first of "ID1", "ID2", ... that the source does not use (compared without case).
QString addedKeyName(const QStringList& sourceColumns);

// "CREATE TABLE" for the target with one column per source field, in order, plus the
// added key column when no source field is an auto-number.
QString createTableStatement(const data::Dialect& dialect, const QString& table,
                             const std::vector<data::Field>& fields);

}  // namespace qor::definition
