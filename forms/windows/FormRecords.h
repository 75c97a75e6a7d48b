#pragma once

#include <QString>
#include <memory>

#include "core/records/DepartmentRestriction.h"

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data

namespace qor::forms {

// The record set of a data form: "select <field list> from <table>" (every column for an
// empty list) restricted to the user's department (bound), with `filter` applied as a
// record filter (IS NULL and IS NOT NULL as the filter language reads them). The first rows show at
// once, the rest are read behind them. Throws DataError.
std::unique_ptr<data::Recordset> openFormRecords(data::Connection& connection, const QString& table,
                                                 const QString& fieldList,
                                                 const core::DepartmentRestriction& restriction,
                                                 const QString& filter);

}  // namespace qor::forms
