#pragma once

#include <libpq-fe.h>

#include "platform/data/Field.h"

namespace qor::data {

class RowBatch;

// How a result's cells travel: as the server's text, or binary where every column is of a
// type read here as stored (numbers, dates, times, texts, bytes), which spares both sides
// formatting and parsing every number and date.
enum class CellFormat { Text = 0, Binary = 1 };
CellFormat cellFormatFor(const PGresult* description);

// The field of result column i from its type number and modifier, with the kinds, sizes
// and scales Qt's PostgreSQL driver gives.
Field postgresField(const PGresult* description, int column);

// Adds the cell of a result row to the batch in the form the Recordset keeps it.
void addPostgresCell(const PGresult* result, int row, int column, CellFormat format,
                     RowBatch& batch);

}  // namespace qor::data
