/*
 * Checks that parsing an OLE DB style SQL Server connection string and handing it to
 * freeTdsConnectionText yields a FreeTDS ODBC text for the same server, database and login.
 */
#include <gtest/gtest.h>

#include "platform/data/ConnectionString.h"
#include "platform/data/engines/sqlserver/FreeTdsConnectionText.h"

using qor::data::ConnectionString;
using qor::data::freeTdsConnectionText;

TEST(FreeTdsConnectionText, ReachesTheServerOfTheSqlOleDbString) {
  // In the second case "srv,1444" is split into SERVER and PORT, and the password is braced with
  // its closing brace doubled, so a;b} becomes {a;b}}}.
  const QList<QPair<QString, QString>> cases = {
      {ConnectionString::sqlServer("10.0.0.5", "yey", "sa", "secret"),
       "DRIVER={FreeTDS};SERVER=10.0.0.5;DATABASE=yey;UID=sa;PWD=secret;TDS_Version=7.4"},
      {ConnectionString::sqlServerStartup("srv,1444", "yey", "sa", "a;b}"),
       "DRIVER={FreeTDS};SERVER=srv;PORT=1444;DATABASE=yey;UID=sa;PWD={a;b}}};TDS_Version=7.4"},
  };
  for (const auto& [adoText, odbcText] : cases)
    EXPECT_EQ(freeTdsConnectionText(ConnectionString::parse(adoText)), odbcText);
}
