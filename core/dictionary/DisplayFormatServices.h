#pragma once

#include <QString>

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data

namespace qor::core {

// Gives every numeric, non-calculated field of the dataset the display mask its dictionary
// row asks for (DisplayFormat, Digit) and then the edit format "#"; fields without a row or
// without a mask keep their formats. Errors reach the caller.
void ApplyDisplayFormats(data::Connection& connection, data::Recordset& dataset,
                         const QString& appTitle);

}  // namespace qor::core
