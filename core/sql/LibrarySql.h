#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

#include "platform/data/Params.h"

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data

namespace qor::core {

// Pieces shared by the dictionary and record services, which build their statements on the
// library connection.

// One of our own statement texts with every {Name} replaced by that identifier quoted by the
// connection's dialect, so keywords used as column names (IsNull, Range) work everywhere.
QString librarySql(const data::Connection& connection, const QString& statement);

QString quotedName(const data::Connection& connection, const QString& identifier);

// "a, b" -> the quoted names joined by ",".
QString quotedNames(const data::Connection& connection, const QString& commaSeparatedNames);

// The condition "flag column is set" in the connection's dialect.
QString flagIsSet(const data::Connection& connection, const QString& column);

// Runs the statement and hands every row to visit; errors reach the caller.
void forEachRow(data::Connection& connection, const QString& sql, const data::Params& params,
                const std::function<void(const data::Recordset& row)>& visit);

// The values of the first row, or nothing when there is no row; errors reach the caller.
std::optional<QVariantList> firstRow(data::Connection& connection, const QString& sql,
                                     const data::Params& params);

bool hasRow(data::Connection& connection, const QString& sql, const data::Params& params);

// A field belongs to a field list ("a,b,c") when it equals one of its elements exactly.
bool isListedField(const QString& field, const QString& fieldList);

// A quoted text literal ('x', quotes inside doubled), for condition texts handed to callers.
QString textLiteral(const QString& value);

}  // namespace qor::core
