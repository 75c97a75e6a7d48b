#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/library/DataLink.h"
#include "core/library/DataSourceOpener.h"
#include "platform/data/ConnectionString.h"
#include "platform/settings/ProgramFolder.h"
#include "support/BuildPaths.h"
#include "support/LibraryFixture.h"
#include "support/SqliteOdbc.h"

using namespace qor;
using namespace qor::core;
using qor::test::LibraryFixture;
using Outcome = OpenedDataSource::Outcome;

TEST(DataLink, BuildsTheConnectionStringOfEachKind) {
  struct Case {
    DataLinkFields fields;
    QString expected;
  } cases[] = {
      {{DataLinkKind::SQLiteFile, "/d/a.qor"},
       "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/a.qor;Persist Security Info=False;"
       "Jet OLEDB:Database Password="},
      {{DataLinkKind::PostgreSQL, {}, "db.local", "yey", "u", "p"},
       "Provider=PostgreSQL;Host=db.local;Port=5432;Database=yey;User ID=u;Password=p"},
      {{DataLinkKind::PostgreSQL, {}, "db.local:6543", "yey", "u", ""},
       "Provider=PostgreSQL;Host=db.local;Port=6543;Database=yey;User ID=u;Password="},
      {{DataLinkKind::SqlServer, {}, "srv", "yey", "sa", "p"},
       data::ConnectionString::sqlServer("srv", "yey", "sa", "p")},
      {{DataLinkKind::OdbcDsn, {}, {}, {}, "u", "p", "仓库"}, "DSN=仓库;UID=u;PWD=p"},
      {{DataLinkKind::OdbcDsn, {}, {}, {}, {}, {}, "/d/x.DSN"}, "filedsn=/d/x.DSN"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dataLinkConnectionString(c.fields), c.expected) << c.expected.toStdString();
}

// The "打开" command in the fixture's program folder, on its connection and state.
static OpenedDataSource openIn(LibraryFixture& fixture) {
  return openDataSource(fixture.connection(), fixture.prompter(), fixture.context().state,
                        fixture.folder());
}

TEST(OpenDataSource, LibraryFilesAreHandedBackAndCancelDoesNothing) {
  LibraryFixture fixture;
  fixture.context().state.bareLibrary = true;
  fixture.prompter().expectOpenFile({}, std::nullopt);
  EXPECT_EQ(openIn(fixture).outcome, Outcome::Cancelled);
  EXPECT_FALSE(fixture.context().state.bareLibrary);
  fixture.prompter().expectOpenFile({}, ui::FileChoice{"/d/Sales.qor", 1});
  const OpenedDataSource opened = openIn(fixture);
  EXPECT_EQ(opened.outcome, Outcome::LibraryFile);
  EXPECT_EQ(opened.path, "/d/Sales.qor");
  EXPECT_EQ(fixture.prompter().asked().last().text,
            "QOR2000库文件|*.qor|Access(*.mdb;*.accdb)|*.mdb;*.accdb|xBase(*.dbf)|*.dbf|"
            "VFoxPro(*.dbf)|*.dbf|Paradox(*.db)|*.db|Excel(*.xls;*.xlsx)|*.xls;*.xlsx|"
            "数据链接(*.dsn)|*.dsn|所有数据文件|*.qor;*.mdb;*.accdb;*.dbf;*.db;*.xls;*.xlsx;*.dsn");
}

// A source that cannot be opened is refused with the data layer's own words.
TEST(OpenDataSource, PlainSourcesConnectOrShowTheEngineError) {
  LibraryFixture fixture;
  LibraryFixture other;
  const QString path = data::ConnectionString::parse(other.connectionString()).path();
  other.connection().close();
  fixture.prompter().expectOpenFile({}, ui::FileChoice{path, 2});
  EXPECT_EQ(openIn(fixture).outcome, Outcome::Connected);
  EXPECT_TRUE(fixture.connection().connectionString().contains(path));

  fixture.prompter()
      .expectOpenFile({}, ui::FileChoice{fixture.folder() + "/表.xls", 6})
      .expectMessage("系统提示", "无法打开文件 " + fixture.folder() + "/表.xls", ui::Icon::Error);
  EXPECT_EQ(openIn(fixture).outcome, Outcome::Failed);
  EXPECT_EQ(fixture.context().state.quoteOpen, "[");

  fixture.prompter()
      .expectOpenFile({}, ui::FileChoice{fixture.folder() + "/px/客户.db", 5})
      .expectMessage("系统提示", "找不到 Paradox 表所在的文件夹: " + fixture.folder() + "/px/",
                     ui::Icon::Error);
  EXPECT_EQ(openIn(fixture).outcome, Outcome::Failed);
  EXPECT_TRUE(fixture.context().state.quoteOpen.isEmpty());
  settings::IniFile registry(settings::registryFilePath(fixture.folder()));
  EXPECT_EQ(registry.readString("HKEY_CURRENT_USER\\Software\\Odbc\\ODbc.ini\\ProdoxDBFile",
                                "DefaultDir"),
            fixture.context().state.paradoxFolder);
  EXPECT_TRUE(fixture.context().state.paradoxFolder.endsWith("/px/"));
}

// Files of other programs open as bare libraries of their tables: the workbook with the
// bracket quotes its sheet names need, a Paradox table with the other tables of its folder.
// None takes new tables; only the records of dBase tables can be changed.
TEST(OpenDataSource, FilesOfOtherProgramsConnectWithTheirTables) {
  struct Case {
    QString path;
    int filterIndex;
    QString table;
    QString quoteOpen;
    bool recordsWritable;
  };
  const QString fixtures = QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign/");
  const Case cases[] = {
      {QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/access/nwind.mdb"), 2, "Customers", "",
       false},
      {fixtures + "设备.dbf", 3, "设备", "", true},
      {fixtures + "设备.dbf", 4, "设备", "", true},
      {fixtures + "设备.xlsx", 6, "设备$", "[", false},
      {fixtures + "paradox/设备.db", 5, "设备", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    LibraryFixture fixture;
    fixture.prompter().expectOpenFile({}, ui::FileChoice{c.path, c.filterIndex});
    EXPECT_EQ(openIn(fixture).outcome, Outcome::Connected);
    EXPECT_TRUE(fixture.connection().tables().contains(c.table));
    EXPECT_EQ(fixture.connection().isReadOnly(), !c.recordsWritable);
    EXPECT_FALSE(fixture.connection().makesTables());
    EXPECT_EQ(fixture.context().state.quoteOpen, c.quoteOpen);
  }
}

// The content tells what a file is, whichever file type the dialog showed: each kind opens
// under another kind's type and under "所有数据文件" (8) as it opens under its own.
TEST(OpenDataSource, FilesOpenAsTheirContentShowsUnderAnyFileType) {
  struct Case {
    QString path;
    int wrongFilterIndex;
    QString table;
    QString quoteOpen;
  };
  const QString fixtures = QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign/");
  const Case cases[] = {
      {QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/access/nwind.mdb"), 6, "Customers", ""},
      {fixtures + "设备.dbf", 5, "设备", ""},
      {fixtures + "设备.xlsx", 2, "设备$", "["},
      {fixtures + "设备.xls", 3, "设备$", "["},
      {fixtures + "paradox/设备.db", 3, "设备", ""},
  };
  for (const Case& c : cases) {
    for (const int filterIndex : {c.wrongFilterIndex, 8}) {
      SCOPED_TRACE(c.path.toStdString() + " as type " + std::to_string(filterIndex));
      LibraryFixture fixture;
      fixture.prompter().expectOpenFile({}, ui::FileChoice{c.path, filterIndex});
      EXPECT_EQ(openIn(fixture).outcome, Outcome::Connected);
      EXPECT_TRUE(fixture.prompter().done());
      EXPECT_TRUE(fixture.connection().tables().contains(c.table));
      EXPECT_EQ(fixture.context().state.quoteOpen, c.quoteOpen);
    }
  }

  LibraryFixture fixture;
  LibraryFixture other;
  const QString library = data::ConnectionString::parse(other.connectionString()).path();
  for (const int filterIndex : {6, 8}) {
    fixture.prompter().expectOpenFile({}, ui::FileChoice{library, filterIndex});
    EXPECT_EQ(openIn(fixture).outcome, Outcome::LibraryFile);
  }
}

// A file of no kind the sources read is named as such, not asked for a password.
TEST(OpenDataSource, AFileOfNoKnownKindIsRefusedByName) {
  LibraryFixture fixture;
  const QString text = fixture.folder() + "/说明.mdb";
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("编号,名称\r\n0001,打印机\r\n");
  file.close();
  for (const int filterIndex : {2, 8}) {
    fixture.prompter()
        .expectOpenFile({}, ui::FileChoice{text, filterIndex})
        .expectMessage("系统提示",
                       "无法识别文件的格式，它不是资源库、Access 数据库、dBase 表、Paradox 表或 "
                       "Excel 工作簿: " +
                           text,
                       ui::Icon::Error);
    EXPECT_EQ(openIn(fixture).outcome, Outcome::Failed);
    EXPECT_TRUE(fixture.prompter().done());
  }
}

// The dialog starts in the program folder, then in the folder of the file opened last.
TEST(OpenDataSource, TheDialogStartsWhereTheLastFileWasOpened) {
  LibraryFixture fixture;
  const QString dbfFolder = QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign");
  fixture.prompter().expectOpenFile({}, ui::FileChoice{dbfFolder + "/设备.dbf", 3});
  ASSERT_EQ(openIn(fixture).outcome, Outcome::Connected);
  fixture.connection().close();
  fixture.prompter().expectOpenFile({}, std::nullopt);
  openIn(fixture);
  const QList<test::Asked>& asked = fixture.prompter().asked();
  EXPECT_EQ(asked.first().initial, fixture.folder());
  EXPECT_EQ(QDir(asked.last().initial), QDir(dbfFolder));
}

// A protected Access file is asked for its password once; the typed text is one value of
// the connection string whatever it holds, and a wrong one is refused with the engine's words.
TEST(OpenDataSource, AProtectedAccessFileIsAskedForItsPassword) {
  const QString file = QString::fromUtf8(QOR_SOURCE_DIR "/tests/fixtures/foreign/access/口令.mdb");
  const QString prompt = QStringLiteral("输入数据库的密码:          ");
  LibraryFixture fixture;
  fixture.prompter()
      .expectOpenFile({}, ui::FileChoice{file, 2})
      .expectInput("系统提示", prompt, QStringLiteral("qor密码1"));
  EXPECT_EQ(openIn(fixture).outcome, Outcome::Connected);
  EXPECT_EQ(fixture.connection().tables(), QStringList{"设备"});

  for (const QString& wrong :
       {QStringLiteral("qor密码"), QStringLiteral("x;Data Source=/etc/passwd")}) {
    fixture.prompter()
        .expectOpenFile({}, ui::FileChoice{file, 2})
        .expectInput("系统提示", prompt, wrong)
        .expectMessage("系统提示", "密码无效。", ui::Icon::Error);
    EXPECT_EQ(openIn(fixture).outcome, Outcome::Failed);
  }
}

// A data-link file opens its ODBC source, writable, as a bare library of the source's
// tables ("打开" goes on to the table list when it connects). The file names the driver by
// its library, so no odbcinst.ini is needed.
TEST(OpenDataSource, DataLinkFilesConnectToTheirOdbcSource) {
  LibraryFixture fixture;
  const QString dsn = fixture.folder() + "/设备.dsn";
  test::writeEquipmentDatabase(fixture.folder() + "/equipment.db");
  test::writeFileDsn(dsn, test::sqliteOdbcDriver(), fixture.folder() + "/equipment.db");
  fixture.prompter().expectOpenFile({}, ui::FileChoice{dsn, 7});
  EXPECT_EQ(openIn(fixture).outcome, Outcome::Connected);
  EXPECT_EQ(fixture.connection().connectionString(), data::ConnectionString::fileDsn(dsn));
  EXPECT_EQ(fixture.connection().tables(), QStringList{"设备"});
  EXPECT_FALSE(fixture.connection().tableExists("usys_system"));
  EXPECT_FALSE(fixture.connection().isReadOnly());
}
