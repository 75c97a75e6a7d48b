#pragma once

#include <QString>

namespace qor::data {

class ConnectionString;

// The ODBC connection text for FreeTDS that reaches the server of a SQLOLEDB string
// ("DRIVER={FreeTDS};SERVER=...;DATABASE=...;UID=...;PWD=...;TDS_Version=7.4").
QString freeTdsConnectionText(const ConnectionString& connection);

}  // namespace qor::data
