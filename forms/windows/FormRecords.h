#pragma once

#include <QString>
#include <memory>

namespace qor::core {
struct AppContext;
}
namespace qor::data {
class Recordset;
}

namespace qor::forms {

// The record set of a data form: "select <the application's field list> from <table>",
// restricted to the user's department (bound) where the table has the department column,
// with `filter` applied as a record filter (" IS " read as " = "). The first rows show at
// once, the rest are read behind them. Throws DataError.
std::unique_ptr<data::Recordset> openFormRecords(core::AppContext& context, const QString& table,
                                                 const QString& filter);

}  // namespace qor::forms
