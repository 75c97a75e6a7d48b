#include "platform/data/engines/sqlserver/FreeTdsConnectionText.h"

#include "platform/data/ConnectionString.h"
#include "platform/data/engines/odbc/OdbcAttributes.h"

namespace qor::data {

QString freeTdsConnectionText(const ConnectionString& connection) {
  QString text =
      QStringLiteral("DRIVER={FreeTDS};SERVER=") + odbcAttributeValue(connection.server());
  if (connection.port() > 0) text += QStringLiteral(";PORT=") + QString::number(connection.port());
  text += QStringLiteral(";DATABASE=") + odbcAttributeValue(connection.database()) +
          QStringLiteral(";UID=") + odbcAttributeValue(connection.user()) +
          QStringLiteral(";PWD=") + odbcAttributeValue(connection.password()) +
          QStringLiteral(";TDS_Version=7.4");
  return text;
}

}  // namespace qor::data
