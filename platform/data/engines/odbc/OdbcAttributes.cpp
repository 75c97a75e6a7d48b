#include "platform/data/engines/odbc/OdbcAttributes.h"

namespace qor::data {

QString odbcAttributeValue(const QString& value) {
  const bool needsBraces = value.contains(';') || value.contains('{') || value.contains('}') ||
                           value.startsWith(' ') || value.endsWith(' ');
  return needsBraces ? '{' + QString(value).replace('}', "}}") + '}' : value;
}

}  // namespace qor::data
