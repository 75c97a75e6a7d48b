#pragma once

#include <functional>

#include "platform/data/LoadedRows.h"

class QSqlField;
class QSqlQuery;

namespace qor::data {

// Tells a field what the driver's Qt type alone does not (an engine's own type numbers).
using FieldRefinement = std::function<void(const QSqlField& column, Field& field)>;

// Loads every row of an executed QSqlQuery: the loader of the engines reached through Qt's
// drivers. Field kinds come from the driver's column types, then the refinement. Returns
// false when the driver failed while fetching (see query.lastError()).
bool loadFromQuery(QSqlQuery& query, const FieldRefinement& refine, LoadedRows& rows);

}  // namespace qor::data
