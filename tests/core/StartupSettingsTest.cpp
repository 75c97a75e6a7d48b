#include <gtest/gtest.h>

#include <QFile>

#include "core/library/DatabaseSettings.h"
#include "core/library/RegistryFile.h"
#include "core/library/StartupSelection.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/LibraryPassword.h"
#include "platform/text/Scramble.h"
#include "support/TempDir.h"

using namespace qor;
using namespace qor::core;
using Kind = StartupSelection::Kind;

TEST(StartupSelection, CommandLineAndTheSingleLibraryOfTheWorkingFolder) {
  struct Case {
    QStringList arguments;
    QStringList folderFiles;
    Kind kind;
    QString path;
  } cases[] = {
      {{"SqlServer"}, {"/w/a.qor"}, Kind::Server, {}},
      {{"/d/Sales.QOR"}, {"/w/a.qor"}, Kind::LibraryFile, "/d/Sales.QOR"},
      {{"/d/sales.qor", "more"}, {}, Kind::LibraryFile, "/d/sales.qor"},
      {{}, {"/w/a.qor"}, Kind::LibraryFile, "/w/a.qor"},
      {{"notes.txt"}, {"/w/a.qor"}, Kind::LibraryFile, "/w/a.qor"},
      {{}, {"/w/a.qor", "/w/b.qor"}, Kind::Nothing, {}},
      {{}, {}, Kind::Nothing, {}},
  };
  for (const Case& c : cases) {
    const StartupSelection selection = selectStartupLibrary(c.arguments, c.folderFiles);
    EXPECT_EQ(selection.kind, c.kind) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(selection.libraryPath, c.path);
  }
}

TEST(StartupSelection, FindsLibraryFilesInAnyCase) {
  test::TempDir dir;
  for (const char* name : {"a.qor", "B.QOR", "c.txt"}) {
    QFile file(dir.file(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(libraryFilesIn(dir.path()), QStringList({dir.file("B.QOR"), dir.file("a.qor")}));
}

TEST(DatabaseSettings, PasswordIsStoredScrambledInAnOwnerOnlyFile) {
  test::TempDir dir;
  settings::IniFile ini(dir.file("qor2000.ini"));
  ASSERT_TRUE(writeDatabaseSettings(ini, {"db.local:5433", "yey", "sa", "秘密pw", 4}));
  settings::IniFile reread(dir.file("qor2000.ini"));
  EXPECT_EQ(reread.readString("DATABASE", "password"), text::scramble("秘密pw"));
  const DatabaseSettings values = readDatabaseSettings(reread);
  EXPECT_EQ(values.password, "秘密pw");
  EXPECT_EQ(values.serverId, 4);
  EXPECT_EQ(QFile::permissions(dir.file("qor2000.ini")) & 0x0077, 0);
  EXPECT_EQ(startupServerConnectionString(reread),
            "Provider=PostgreSQL;Host=db.local;Port=5433;Database=yey;User ID=sa;Password=秘密pw");
}

TEST(DatabaseSettings, BuiltInPasswordsAreDefaultsThatSettingsOverride) {
  test::TempDir dir;
  settings::IniFile ini(dir.file("qor2000.ini"));
  EXPECT_EQ(settings::libraryPassword(ini), "40925316");
  const QString startup = startupServerConnectionString(ini);
  EXPECT_TRUE(startup.startsWith("Provider=SQLOLEDB.1;Password=123456;"));
  EXPECT_TRUE(startup.contains(";User ID=sa;Initial Catalog=yey;Data Source=127.0.0.1;"));
  ini.writeString("DATABASE", "LibraryPassword", text::scramble("other"));
  EXPECT_EQ(settings::libraryPassword(ini), "other");
}

TEST(RegistryFile, KeysAreSectionsAndPasswordsScrambled) {
  test::TempDir dir;
  RegistryFile registry(dir.file("registry.ini"));
  ASSERT_TRUE(registry.writeLastConnection("SQLSERVER", "srv", "yey", "sa", "pw"));
  ASSERT_TRUE(registry.registerFileAssociation("/opt/qor/qordesk"));
  settings::IniFile ini(dir.file("registry.ini"));
  const QString key = "HKEY_CURRENT_USER\\Software\\QOR2000\\SQLSERVER";
  EXPECT_EQ(ini.readString(key, "SERVERNAME"), "srv");
  EXPECT_EQ(ini.readString(key, "password"), text::scramble("pw"));
  EXPECT_EQ(ini.readString("HKEY_CLASSES_ROOT\\.qor", "@"), "qor_auto_file");
  EXPECT_EQ(ini.readString("HKEY_CLASSES_ROOT\\qor_auto_file\\shell\\open\\command", "@"),
            "\"/opt/qor/qordesk\" \"%1\"");
  EXPECT_EQ(QFile::permissions(dir.file("registry.ini")) & 0x0077, 0);
}
