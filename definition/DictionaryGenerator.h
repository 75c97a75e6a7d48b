#pragma once

#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::definition {

// Describes an application's table in the dictionary: one row per field of its main table
// (FirstTable), in the table's order, captioned with the field's name, typed with the
// dictionary's type word, value source "自定义", "IsNull" set for the columns declared NOT
// NULL outside the key and the auto-number, and every other flag off. When the application
// has a FirstFieldList that is not blank, only the fields whose names occur in it (without
// case) are described. Returns the number of rows written; 0 when the application has no main
// table. Errors reach the caller and leave no row written.
int generateDictionaryRows(data::Connection& connection, const QString& appTitle);

}  // namespace qor::definition
