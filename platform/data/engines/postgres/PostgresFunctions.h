#pragma once

#include <QStringList>

namespace qor::data {

// The statements that give a PostgreSQL database the functions of Jet and SQL Server the
// system's statements and users' filters call (year, month, day, getdate, str, len, mid,
// ucase, lcase); left, right and now are PostgreSQL's own. Safe to run again.
QStringList postgresFunctionStatements();

}  // namespace qor::data
