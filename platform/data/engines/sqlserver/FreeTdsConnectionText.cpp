#include "platform/data/engines/sqlserver/FreeTdsConnectionText.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/engines/odbc/OdbcAttributes.h"

namespace qor::data {

QString freeTdsConnectionText(const ConnectionString& connection) {
  QString text = "DRIVER={FreeTDS};SERVER=" + odbcAttributeValue(connection.server());
  if (connection.port() > 0) text += ";PORT=" + QString::number(connection.port());
  text += ";DATABASE=" + odbcAttributeValue(connection.database()) +
          ";UID=" + odbcAttributeValue(connection.user()) +
          ";PWD=" + odbcAttributeValue(connection.password()) + ";TDS_Version=7.4";
  return text;
}

}  // namespace qor::data
