#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qor::data {
class Connection;
}

namespace qor::forms {

// A cascade of the dictionary: the value of one field of the form chooses the values
// offered for another, from the rows of a table that hold it.
struct Cascade {
  QString parentField;   // EField: the form's field whose value chooses
  QString table;         // FromTable
  QString parentColumn;  // the column of FromTable holding the parent's value
  QString childColumn;   // ChildField: the column whose values are offered
  QString targetField;   // RField: the form's field offered them
};

// The cascades of application `appTitle`: its dictionary rows naming both a ChildField and
// an RField. FromFieldName's part after its first comma, when it has one, names the parent
// column. A dictionary without those columns has none; other database errors reach the caller.
QList<Cascade> readCascades(data::Connection& connection, const QString& appTitle);

// The distinct child values of the cascade's table for a parent value (what stands before
// its first "|", trimmed), the value bound as a parameter. Throws DataError.
QStringList childValues(data::Connection& connection, const Cascade& cascade,
                        const QString& parentValue);

}  // namespace qor::forms
