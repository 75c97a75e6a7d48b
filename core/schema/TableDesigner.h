#pragma once

#include <QList>
#include <QString>

#include "core/schema/TableDesign.h"

namespace qor::data {
class Connection;
class Dialect;
}  // namespace qor::data

namespace qor::core {

// "Create Table" for a design in the dialect: names quoted by it, types turned into the
// engine's own, key and required fields NOT NULL, the key fields in one PRIMARY KEY
// clause (an automatic number is its own key).
QString designedTableStatement(const TableDesign& design, const data::Dialect& dialect);

// The fields a table has, described in the designer's terms: the dictionary's type word
// of each column's kind (empty for kinds it has no word for), the width of character
// fields, the key fields, and the required ones where the engine reports them.
QList<FieldDesign> currentFields(data::Connection& connection, const QString& table);

// Creates the designed table. A design with a problem (newTableProblem) is refused as a
// DataError of kind BadInput carrying the message, and nothing is created.
void createDesignedTable(data::Connection& connection, const TableDesign& design);

// Adds the fields to the user's table, one ALTER TABLE each, all in one transaction: the
// rows stay, the new columns empty. Fields with a problem (addedFieldsProblem) are refused
// as a DataError of kind BadInput carrying the message, and nothing is added.
void addDesignedFields(data::Connection& connection, const QString& table,
                       const QList<FieldDesign>& fields);

// Renames and drops fields of the user's table and adds new ones, all in one transaction,
// keeping its rows; the dictionary rows of the applications over the table follow the
// renames and lose the dropped fields. A change with a problem (tableChangeProblem) is
// refused as a DataError of kind BadInput carrying the message, and nothing changes.
void changeDesignedTable(data::Connection& connection, const QString& table,
                         const TableChange& change);

}  // namespace qor::core
