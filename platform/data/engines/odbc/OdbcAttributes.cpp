/*
 * Quotes an ODBC attribute value only when needed. For example, a;b becomes {a;b}, x}y becomes
 * {x}}y}, and plain values come back unchanged.
 */
#include "platform/data/engines/odbc/OdbcAttributes.h"

namespace qor::data {

QString odbcAttributeValue(const QString& value) {
  const bool needsBraces = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) ||
                           value.contains(QLatin1Char('}')) || value.startsWith(QLatin1Char(' ')) ||
                           value.endsWith(QLatin1Char(' '));
  return needsBraces
             ? QLatin1Char('{') + QString(value).replace(QLatin1Char('}'), QStringLiteral("}}")) +
                   QLatin1Char('}')
             : value;
}

}  // namespace qor::data
