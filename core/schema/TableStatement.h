#pragma once

#include <QString>

#include "platform/data/Params.h"

namespace qor::data {
class Dialect;
}

namespace qor::core {

struct TableLayout;
struct UserSeedRow;

// "Create Table name(" then one line per column, then ")": names quoted by the dialect (so
// keywords such as IsNull work), types turned into the engine's own.
QString createTableStatement(const TableLayout& table, const data::Dialect& dialect);

// The insert of one user row into usys_Users, values bound as parameters.
QString insertUserStatement(const QString& usersTable, const data::Dialect& dialect);
data::Params insertUserParams(const UserSeedRow& row);

}  // namespace qor::core
