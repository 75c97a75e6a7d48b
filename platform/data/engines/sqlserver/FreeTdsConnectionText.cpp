#include "platform/data/engines/sqlserver/FreeTdsConnectionText.h"

#include "platform/data/ConnectionString.h"

namespace qor::data {

namespace {

// ODBC attribute values holding separators or braces go in braces, a '}' doubled.
QString odbcValue(const QString& value) {
  const bool needsBraces = value.contains(';') || value.contains('{') || value.contains('}') ||
                           value.startsWith(' ') || value.endsWith(' ');
  return needsBraces ? '{' + QString(value).replace('}', "}}") + '}' : value;
}

}  // namespace

QString freeTdsConnectionText(const ConnectionString& connection) {
  QString text = "DRIVER={FreeTDS};SERVER=" + odbcValue(connection.server());
  if (connection.port() > 0) text += ";PORT=" + QString::number(connection.port());
  text += ";DATABASE=" + odbcValue(connection.database()) + ";UID=" +
          odbcValue(connection.user()) + ";PWD=" + odbcValue(connection.password()) +
          ";TDS_Version=7.4";
  return text;
}

}  // namespace qor::data
