#pragma once

struct sqlite3;

namespace qor::data {

// Gives a SQLite connection the functions of Jet and SQL Server that the system's
// statements and users' filters call: year, month, day (of ISO date text), now, getdate,
// str, len, left, right, mid (counting from 1), ucase, lcase. Text functions count and
// change case by Unicode characters. LEFT and RIGHT are join words to SQLite's parser, so
// those two are reached quoted: "left"(x, 2). False when SQLite refused one (see sqlite3_errmsg).
bool registerSqliteFunctions(sqlite3* db);

}  // namespace qor::data
