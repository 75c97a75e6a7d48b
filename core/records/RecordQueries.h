#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/data/Params.h"

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data

namespace qor::core {

// Small questions and commands on the user's tables, shared by grids and data forms.

// No record of the table has the value in the field; matchCount, when given, receives the
// number of records that have it. Errors reach the caller.
bool IsValueFree(data::Connection& connection, const QString& table, const QString& field,
                 const QVariant& value, int* matchCount = nullptr);

// The table has the field (names compared without case), as the engine's catalogue says; a
// lost connection is an error, not a missing field.
bool FieldExists(data::Connection& connection, const QString& table, const QString& field);

// Opens query (created on the shared connection when null) on the records whose field equals
// value. Errors reach the caller.
void OpenRecordsWhere(data::Connection& connection, std::unique_ptr<data::Recordset>& query,
                      const QString& table, const QString& field, const QVariant& value);

// The number of records of "table t <condition>"; condition is a text such as "where ..."
// whose values are bound through params. Errors reach the caller.
int CountRows(data::Connection& connection, const QString& table, const QString& field,
              const QString& condition, const data::Params& params = {});

// Appends the distinct values of the field to strings. Errors reach the caller.
void AddDistinctValues(data::Connection& connection, const QString& table, const QString& field,
                       QStringList& strings);

// Drops the tables name0 .. name10 that exist (the temporary tables of statistics runs).
// Errors reach the caller.
void DropNumberedTables(data::Connection& connection, const QString& name);

}  // namespace qor::core
