#pragma once

#include <QString>
#include <QStringList>

namespace qor::data {
class Connection;
}

namespace qor::core {

struct TableLayout;

// The ten metadata tables that a window rebuilds when it cannot open them.
const QStringList& repairableTables();

// The rebuilt layout of a repairable table: the columns of its repair statement, in that
// statement's order, each with the type the creation script gives it (the old desktop
// types AUTOINC, boolean and BLOB mean nothing to today's engines). Throws
// std::invalid_argument for a table without a repair statement.
TableLayout repairLayout(const QString& tableName);

// Recreates the table (name without case) on the connection; for usys_Users also its
// three users. Throws DataError when the engine refuses; callers decide what follows.
void repairTable(data::Connection& connection, const QString& tableName);

}  // namespace qor::core
