#pragma once

#include <QString>
#include <QStringList>

namespace qor::core {

// The metadata tables of a resource library, in their fixed order. The list also hides
// them from every list of the user's own tables.
const QStringList& systemTables();

// Whether the name is one of the metadata tables (compared without case).
bool isSystemTable(const QString& tableName);

// The user's tables of a list: the metadata tables left out, the order kept.
QStringList withoutSystemTables(const QStringList& tableNames);

}  // namespace qor::core
