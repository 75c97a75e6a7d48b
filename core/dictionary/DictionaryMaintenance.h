#pragma once

#include <QString>

namespace qor::data {
class Connection;
}

namespace qor::core {

// Changes to dictionary and template rows that follow the renaming of an application, and
// the rows registered for a table that has none. Errors reach the caller.

// TableName old -> new in a metadata table (usys_dict).
void RenameTableNameRefs(data::Connection& connection, const QString& metaTable,
                         const QString& oldTitle, const QString& newTitle);

// AppName old -> new in a metadata table (usys_dotab, usys_xlstab).
void RenameAppNameRefs(data::Connection& connection, const QString& metaTable,
                       const QString& oldTitle, const QString& newTitle);

// Appends a dictionary row under the table's own name for every character field of the
// table: value source 1 (value list) and every flag false, ready for the value-list window.
void RegisterTextFields(data::Connection& connection, const QString& tableName);

}  // namespace qor::core
