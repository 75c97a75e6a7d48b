/*
 * Checks the connection-string builders and ConnectionString::parse as a pair: each builder must
 * write an exact string, and parsing it must give back the engine and the path, server, database,
 * user, password and port it was built from. The round trip is tested with values full of
 * separators, quotes and brackets, with older unquoted strings, and with malformed and very long
 * text. Unknown providers must be refused with a message naming the provider. The last test opens
 * a library file through Connection to check that a bracketed file name creates exactly that one
 * file.
 */
#include <gtest/gtest.h>
#include <QDir>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/ConnectionStringSyntax.h"
#include "support/EnginePrinter.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using qor::data::ConnectionString;
using qor::data::Engine;

namespace {

// One expected parse result: the text to parse, the engine it must map to, and what each accessor
// must return. Fields left out keep their empty defaults and port 0, so a row lists only the
// leading fields it needs.
struct Row {
  // Passed to SCOPED_TRACE so that a failing row names itself.
  const char* source;
  QString text;
  Engine engine;
  QString path{}, server{}, database{}, user{}, password{};
  int port = 0;
};

}  // namespace

// Each builder's output is compared character for character, so any change to key order, spacing,
// spelling or a trailing blank or semicolon fails here. The PostgreSQL password s;x is written
// inside double quotes because it holds a semicolon.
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
      {ConnectionString::paradoxDsn("C:\\px\\"),
       "Provider=MSDASQL.1;Persist Security Info=False;Data "
       "Source=ProdoxDBFile;DefaultDir=C:\\px\\"},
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

// Both library rows and the Access row use the same libraryFile builder, so the engine is not
// decided by the text alone. The test expects SQLite for the file with the SQLite header and for a
// file that does not exist yet, and Access for the file with the Jet header.
TEST(ConnectionString, EachSourceParsesToItsEngineAndValues) {
  qor::test::TempDir dir;
  const QString sqliteFile = dir.file("lib.qor");
  const QString jetFile = dir.file("old.mdb");
  // The SQLite magic is 16 bytes, padded with zeros to a 100-byte header.
  ASSERT_TRUE(
      qor::test::writeFile(sqliteFile, QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0')));
  ASSERT_TRUE(qor::test::writeFile(jetFile, QByteArray("\0\1\0\0Standard Jet DB\0", 20)));
  // Never written, so parse has to choose an engine for a path that is missing.
  const QString missing = dir.file("new.qor");

  // Traces worth noting: dBaseDialogFolder parses as FoxPro, not DBase. The Paradox path keeps its
  // semicolon. UID fills user() for a plain DSN. srv,1444 splits into server srv and port 1444,
  // while the start-up string without a port gives 0.
  const QList<Row> rows = {
      {"library file",
       ConnectionString::libraryFile(sqliteFile, "40925316"),
       Engine::SQLite,
       sqliteFile,
       {},
       {},
       {},
       "40925316"},
      {"new library",
       ConnectionString::libraryFile(missing, "40925316"),
       Engine::SQLite,
       missing,
       {},
       {},
       {},
       "40925316"},
      {"Access file", ConnectionString::libraryFile(jetFile, ""), Engine::Access, jetFile},
      {"dBase folder", ConnectionString::dBaseFolder("C:\\data"), Engine::DBase, "C:\\data"},
      {"FoxPro folder", ConnectionString::foxProFolder("C:\\fox"), Engine::FoxPro, "C:\\fox"},
      {"dBase in the dialog", ConnectionString::dBaseDialogFolder("C:\\dbf"), Engine::FoxPro,
       "C:\\dbf"},
      {"Paradox", ConnectionString::paradoxDsn("C:\\报表;2008"), Engine::Paradox, "C:\\报表;2008"},
      {"Excel", ConnectionString::excelWorkbook("C:\\a.xls"), Engine::Excel, "C:\\a.xls"},
      {"file DSN", ConnectionString::fileDsn("C:\\x.dsn"), Engine::Odbc, "C:\\x.dsn"},
      {"DSN", "DSN=Sales;UID=u", Engine::Odbc, {}, {}, {}, "u"},
      {"SQL Server dialog",
       ConnectionString::sqlServer("srv,1444", "yey", "sa", "pw"),
       Engine::SqlServer,
       {},
       "srv",
       "yey",
       "sa",
       "pw",
       1444},
      {"SQL Server start-up",
       ConnectionString::sqlServerStartup("10.0.0.1", "yey", "sa", "p"),
       Engine::SqlServer,
       {},
       "10.0.0.1",
       "yey",
       "sa",
       "p"},
      {"PostgreSQL",
       ConnectionString::postgres("h", 5433, "qor", "admin", "s;x"),
       Engine::PostgreSQL,
       {},
       "h",
       "qor",
       "admin",
       "s;x",
       5433},
  };
  // text() must return the input unchanged, so parse keeps the original string alongside the
  // values it reads.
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

// value() matches keys in any case. The bracketed Extended Properties is also split, so its inner
// keys such as driver and FIL are found, while the property itself returns the bracket's contents
// without the brackets.
TEST(ConnectionString, KeysCompareWithoutCaseAndBracketedPropertiesAreRead) {
  const ConnectionString dbase = ConnectionString::parse(ConnectionString::dBaseFolder("C:\\d"));
  EXPECT_EQ(dbase.value("driver"), "{Microsoft dBase Driver (*.dbf)}");
  EXPECT_EQ(dbase.value("FIL"), "dBase 5.0");
  EXPECT_EQ(dbase.value("PERSIST SECURITY INFO"), "False");
  EXPECT_TRUE(dbase.value("Extended Properties").startsWith("CollatingSequence=ASCII;DBQ="));

  // Inside double quotes a semicolon is kept and a doubled quote stands for one, so "a;b""c" reads
  // as a;b"c. The pair after it must still be found.
  const ConnectionString quoted =
      ConnectionString::parse("Provider=SQLOLEDB.1;Password=\"a;b\"\"c\";Data Source=s");
  EXPECT_EQ(quoted.password(), "a;b\"c");
  EXPECT_EQ(quoted.server(), "s");
}

// A string with no Provider key is taken as MSDASQL, which has no source here and is refused. The
// message shows only the provider, never the password.
TEST(ConnectionString, UnknownProviderIsRefusedByName) {
  const QList<QPair<QString, QString>> cases = {
      {"Provider=OraOLEDB.Oracle;Data Source=orcl", "不支持的数据提供程序: OraOLEDB.Oracle"},
      // no source for the default ODBC provider; the password is not shown
      {"User ID=sa;Password=secret", "不支持的数据提供程序: MSDASQL"},
  };
  for (const auto& [text, message] : cases)
    EXPECT_EQ(qor::test::errorOf([&] { ConnectionString::parse(text); }), message)
        << text.toStdString();
}

namespace {

// Values that end a pair early, open a bracket or brace, lose their blanks or quotes, or
// read as another key when written unquoted.
const QStringList kHostileValues = {
    "[备份]办公设备.qor",
    "{abc",
    "a;b",
    "x\"y",
    "it's",
    "both'\"",
    " edge ",
    "=start",
    "[a]",
    "]",
    "{x}",
    "a}b",
    ";",
    "\"",
    "'",
    "''",
    "\"\"",
    "[",
    "C:\\[备份]\\a]b.qor",
    "x=y",
    "a;Data Source=evil",
    "tab\t",
    QString(QChar(0xA0)) + "%",
    "}{",
    "[{\"';\"}]",
};

}  // namespace

// Every builder must carry each hostile value through to the accessor for the field it fills and
// give it back unchanged.
TEST(ConnectionString, HostileValuesReadBackWhole) {
  for (const QString& v : kHostileValues) {
    SCOPED_TRACE(v.toStdString());
    const ConnectionString pg =
        ConnectionString::parse(ConnectionString::postgres(v, 5433, v, v, v));
    EXPECT_EQ(pg.server(), v);
    EXPECT_EQ(pg.database(), v);
    EXPECT_EQ(pg.user(), v);
    EXPECT_EQ(pg.password(), v);
    EXPECT_EQ(pg.port(), 5433);

    for (const QString& text : {ConnectionString::sqlServer("srv", v, v, v),
                                ConnectionString::sqlServerStartup("srv", v, v, v)}) {
      const ConnectionString sql = ConnectionString::parse(text);
      EXPECT_EQ(sql.server(), "srv");
      EXPECT_EQ(sql.database(), v);
      EXPECT_EQ(sql.user(), v);
      EXPECT_EQ(sql.password(), v);
    }
    const ConnectionString library = ConnectionString::parse(ConnectionString::libraryFile(v, v));
    EXPECT_EQ(library.path(), v);
    EXPECT_EQ(library.password(), v);
    // The key written after the password must still read False. A password such as a;Data
    // Source=evil therefore cannot end its pair early or add a key.
    EXPECT_EQ(library.value("Persist Security Info"), "False");

    // These builders place the value inside other text, the dBase one inside the bracketed
    // properties, and path() must still recover it whole.
    for (const QString& folder :
         {ConnectionString::dBaseFolder(v), ConnectionString::foxProFolder(v),
          ConnectionString::excelWorkbook(v), ConnectionString::fileDsn(v)})
      EXPECT_EQ(ConnectionString::parse(folder).path(), v) << folder.toStdString();
  }
}

// Traces: plain values, including a=b, stay bare. A leading [, {, blank or = gets double quotes. A
// value with double quotes but no apostrophe is wrapped in apostrophes. A value with both is
// double-quoted with its inner quotes doubled, so it's "x" becomes "it's ""x""".
TEST(ConnectionString, ValuesAreQuotedOnlyWhenTheyMustBe) {
  const QList<QPair<QString, QString>> cases = {
      {"D:\\qor\\办公设备.qor", "D:\\qor\\办公设备.qor"},
      {"a=b", "a=b"},
      {"[备份]办公设备.qor", "\"[备份]办公设备.qor\""},
      {"{abc", "\"{abc\""},
      {"say \"hi\"", "'say \"hi\"'"},
      {"it's \"x\"", "\"it's \"\"x\"\"\""},
      {" pad", "\" pad\""},
      {"=x", "\"=x\""},
  };
  for (const auto& [value, written] : cases)
    EXPECT_EQ(qor::data::quoteConnectionValue(value), written);
}

// Strings saved before values were quoted still parse. An unquoted leading [ in Data Source or {
// in Password is read as plain text up to the next semicolon, not as an opener whose closer is
// missing.
TEST(ConnectionString, StringsWrittenUnquotedBeforeStillRead) {
  const ConnectionString library = ConnectionString::parse(
      "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=[备份]办公设备.qor;Persist Security "
      "Info=False;Jet OLEDB:Database Password=40925316");
  EXPECT_EQ(library.path(), "[备份]办公设备.qor");
  EXPECT_EQ(library.password(), "40925316");

  const ConnectionString server = ConnectionString::parse(
      "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;Password={abc;Initial "
      "Catalog=yey;Data Source=srv");
  EXPECT_EQ(server.password(), "{abc");
  EXPECT_EQ(server.database(), "yey");
  EXPECT_EQ(server.server(), "srv");
}

// Every text must parse without throwing. The pair count may not exceed the text length, even for
// unbalanced openers repeated thousands of times or for 100000 separators.
TEST(ConnectionString, MalformedTextIsReadWithoutFailing) {
  const QList<QString> texts = {
      "",
      ";",
      "=",
      "==",
      "a",
      "a=",
      "a=\"",
      "a='x",
      "a=[",
      "a={",
      "a=]",
      "a=}",
      "[[[[",
      "a=\"x\"y;b=1",
      QString("Extended Properties=[").repeated(5000),
      QString("a=[").repeated(5000) + "]",
      QString(";").repeated(100000) + "=",
      QString("a={;").repeated(20000) + "}",
      QString("a=\"").repeated(20000),
  };
  for (const QString& text : texts) {
    SCOPED_TRACE(text.left(20).toStdString());
    const auto pairs = qor::data::parseConnectionPairs(text);
    EXPECT_LE(pairs.size(), text.size());
  }
  // Text between a closing quote and the next semicolon is dropped: a="x"y gives a=x, and b=1
  // still reads.
  const auto pairs = qor::data::parseConnectionPairs("a=\"x\"y;b=1");
  EXPECT_EQ(pairs, (qor::data::ConnectionPairs{{"a", "x"}, {"b", "1"}}));
}

// The library is created relative to the current directory, which is switched to the temporary
// folder and restored afterwards. The listing must hold only the named file, hidden entries
// included, so the bracketed name is taken literally and nothing else is left beside it.
TEST(ConnectionString, ALibraryPathCreatesOnlyTheFileItNames) {
  qor::test::TempDir dir;
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  {
    // The inner block closes the connection before the folder is listed.
    qor::data::Connection db;
    // The password { abc } has an unmatched opening brace, so the quoting is also tested on the
    // way into create.
    db.create(ConnectionString::libraryFile("[备份]办公设备.qor", "{abc"));
    db.exec("create table t (x int)");
  }
  QDir::setCurrent(previous);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"[备份]办公设备.qor"}));
}
