#include <gtest/gtest.h>

#include "platform/data/ConnectionString.h"
#include "support/EnginePrinter.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using qor::data::ConnectionString;
using qor::data::Engine;

namespace {

struct Row {
  const char* source;
  QString text;
  Engine engine;
  QString path, server, database, user, password;
  int port = 0;
};

}  // namespace

TEST(ConnectionString, BuildersWriteTheStringsTheWindowsUse) {
  const QList<QPair<QString, QString>> cases = {
      {ConnectionString::libraryFile("D:\\qor\\办公设备.qor", "40925316"),
       "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=D:\\qor\\办公设备.qor;Persist Security "
       "Info=False;Jet OLEDB:Database Password=40925316"},
      {ConnectionString::dBaseFolder("C:\\data"),
       "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=[CollatingSequence="
       "ASCII;DBQ=C:\\data;DefaultDir=C:\\data;Deleted=0;Driver={Microsoft dBase Driver "
       "(*.dbf)};FIL=dBase 5.0;]"},
      {ConnectionString::foxProFolder("C:\\fox"),
       "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=Driver={Microsoft "
       "Visual FoxPro Driver};UID=;SourceDB=C:\\fox;SourceType=DBF;Exclusive=No;BackgroundFetch="
       "Yes;Collate=Machine;Null=Yes;Deleted=Yes;"},
      {ConnectionString::paradoxDsn(),
       "Provider=MSDASQL.1;Persist Security Info=False;Data Source=ProdoxDBFile"},
      {ConnectionString::excelWorkbook("C:\\a.xls"),
       "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Extended Properties=Excel "
       "8.0 ;Data Source=C:\\a.xls"},
      {ConnectionString::fileDsn("C:\\x.dsn"), "filedsn=C:\\x.dsn"},
      {ConnectionString::sqlServer("srv", "yey", "sa", "pw"),
       "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;Password=pw;Initial "
       "Catalog=yey;Data Source=srv"},
      {ConnectionString::sqlServerStartup("srv", "yey", "sa", "pw"),
       "Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;Initial "
       "Catalog=yey;Data Source=srv;Use Procedure for Prepare=1;Auto Translate=True;Packet "
       "Size=4096;Use Encryption for Data=False;Tag with column collation when possible=False"},
      {ConnectionString::dBaseDialogFolder("\\\\srv\\dbf"),
       "Provider=MSDASQL.1;Driver=Microsoft Visual FoxPro Driver; SourceDb=\\\\srv\\dbf; "
       "SourceType=DBF"},
      {ConnectionString::postgres("db.local", 5433, "qor", "admin", "s;x"),
       "Provider=PostgreSQL;Host=db.local;Port=5433;Database=qor;User ID=admin;Password=\"s;x\""},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(ConnectionString, EachSourceParsesToItsEngineAndValues) {
  qor::test::TempDir dir;
  const QString sqliteFile = dir.file("lib.qor");
  const QString jetFile = dir.file("old.mdb");
  ASSERT_TRUE(qor::test::writeFile(sqliteFile, QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0')));
  ASSERT_TRUE(qor::test::writeFile(jetFile, QByteArray("\0\1\0\0Standard Jet DB\0", 20)));
  const QString missing = dir.file("new.qor");

  const QList<Row> rows = {
      {"library file", ConnectionString::libraryFile(sqliteFile, "40925316"), Engine::SQLite,
       sqliteFile, {}, {}, {}, "40925316"},
      {"new library", ConnectionString::libraryFile(missing, "40925316"), Engine::SQLite, missing,
       {}, {}, {}, "40925316"},
      {"Access file", ConnectionString::libraryFile(jetFile, ""), Engine::Access, jetFile},
      {"dBase folder", ConnectionString::dBaseFolder("C:\\data"), Engine::DBase, "C:\\data"},
      {"FoxPro folder", ConnectionString::foxProFolder("C:\\fox"), Engine::FoxPro, "C:\\fox"},
      {"dBase in the dialog", ConnectionString::dBaseDialogFolder("C:\\dbf"), Engine::FoxPro,
       "C:\\dbf"},
      {"Paradox", ConnectionString::paradoxDsn(), Engine::Paradox},
      {"Excel", ConnectionString::excelWorkbook("C:\\a.xls"), Engine::Excel, "C:\\a.xls"},
      {"file DSN", ConnectionString::fileDsn("C:\\x.dsn"), Engine::Odbc, "C:\\x.dsn"},
      {"DSN", "DSN=Sales;UID=u", Engine::Odbc, {}, {}, {}, "u"},
      {"SQL Server dialog", ConnectionString::sqlServer("srv,1444", "yey", "sa", "pw"),
       Engine::SqlServer, {}, "srv", "yey", "sa", "pw", 1444},
      {"SQL Server start-up", ConnectionString::sqlServerStartup("10.0.0.1", "yey", "sa", "p"),
       Engine::SqlServer, {}, "10.0.0.1", "yey", "sa", "p"},
      {"PostgreSQL", ConnectionString::postgres("h", 5433, "qor", "admin", "s;x"),
       Engine::PostgreSQL, {}, "h", "qor", "admin", "s;x", 5433},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    const ConnectionString cs = ConnectionString::parse(row.text);
    EXPECT_EQ(cs.engine(), row.engine);
    EXPECT_EQ(cs.text(), row.text);
    EXPECT_EQ(cs.path(), row.path);
    EXPECT_EQ(cs.server(), row.server);
    EXPECT_EQ(cs.database(), row.database);
    EXPECT_EQ(cs.user(), row.user);
    EXPECT_EQ(cs.password(), row.password);
    EXPECT_EQ(cs.port(), row.port);
  }
}

TEST(ConnectionString, KeysCompareWithoutCaseAndBracketedPropertiesAreRead) {
  const ConnectionString dbase = ConnectionString::parse(ConnectionString::dBaseFolder("C:\\d"));
  EXPECT_EQ(dbase.value("driver"), "{Microsoft dBase Driver (*.dbf)}");
  EXPECT_EQ(dbase.value("FIL"), "dBase 5.0");
  EXPECT_EQ(dbase.value("PERSIST SECURITY INFO"), "False");
  EXPECT_TRUE(dbase.value("Extended Properties").startsWith("CollatingSequence=ASCII;DBQ="));

  const ConnectionString quoted =
      ConnectionString::parse("Provider=SQLOLEDB.1;Password=\"a;b\"\"c\";Data Source=s");
  EXPECT_EQ(quoted.password(), "a;b\"c");
  EXPECT_EQ(quoted.server(), "s");
}

TEST(ConnectionString, UnknownProviderIsRefusedByName) {
  const QList<QPair<QString, QString>> cases = {
      {"Provider=OraOLEDB.Oracle;Data Source=orcl", "不支持的数据提供程序: OraOLEDB.Oracle"},
      // no source for the default ODBC provider; the password is not shown
      {"User ID=sa;Password=secret", "不支持的数据提供程序: MSDASQL"},
  };
  for (const auto& [text, message] : cases)
    EXPECT_EQ(qor::test::errorOf([&] { ConnectionString::parse(text); }), message) << text.toStdString();
}
