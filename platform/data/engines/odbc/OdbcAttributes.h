#pragma once

#include <QString>

namespace qor::data {

// An ODBC connection attribute's value as a driver's connection text holds it: in braces,
// a '}' doubled, when it holds a separator, a brace or blanks at its ends.
QString odbcAttributeValue(const QString& value);

}  // namespace qor::data
