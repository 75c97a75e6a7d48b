#pragma once

#include <QList>
#include <QString>

#include "core/schema/TableLayout.h"

namespace qor::core {

// The metadata tables of an empty library, in the order the creation script builds them.
const QList<TableLayout>& creationScriptTables();

// The script's layout of one table (name without case); null when the script has none.
const TableLayout* creationScriptTable(const QString& tableName);

// The user a new library starts with, inserted right after usys_Users is created.
const UserSeedRow& creationSeedUser();

}  // namespace qor::core
