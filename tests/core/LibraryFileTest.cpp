/*
 * Covers making a new SQLite library file through the prompter's save dialog, and refusing
 * missing, damaged or foreign files on connect. It also covers deriving a library caption from its
 * title or file name, and reading and writing that title on each engine. The prompter has the
 * expected dialogs queued before each call, and the file contents are compared before and after to
 * show what was left untouched.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/library/LibraryFile.h"
#include "core/library/LibraryTitle.h"
#include "core/schema/CreationScript.h"
#include "platform/settings/LibraryPassword.h"
#include "support/DamagedLibrary.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/LibraryFixture.h"

using namespace qor;
using namespace qor::core;
using qor::test::LibraryFixture;
using qor::ui::Icon;

namespace {

// Fifteen bytes is the length of the SQLite header text "SQLite format 3". A file that cannot be
// opened reads as empty.
QByteArray headOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(15) : QByteArray();
}

}  // namespace

// "新建资源库" in the fixture's program folder with the library password of its settings.
static bool createLibraryIn(LibraryFixture& fixture) {
  // createLibrary asks for the file through the prompter, starting in the fixture's folder, and
  // reports the outcome through it.
  return createLibrary(fixture.connection(), fixture.prompter(), fixture.folder(),
                       qor::settings::libraryPassword(fixture.settings()));
}

TEST(CreateLibrary, BuildsANewSqliteLibraryWithTheSuffixAppended) {
  LibraryFixture fixture(LibraryFixture::Kind::SQLite, LibraryFixture::Tables::None);
  const QString chosen = fixture.folder() + "/账目";
  fixture.prompter()
      .expectSaveFile("新建资源库", ui::FileChoice{chosen, 1})
      .expectMessage("系统提示", "资源库文件创建完成，欢迎使用!", Icon::Information);
  // The chosen name has no suffix, so ".qor" is appended. The connection is then switched to the
  // new file, which holds every table of the creation script.
  ASSERT_TRUE(createLibraryIn(fixture));
  EXPECT_EQ(fixture.prompter().asked().first().initial, fixture.folder());
  EXPECT_EQ(headOf(chosen + ".qor"), QByteArray("SQLite format 3"));
  data::Connection& connection = fixture.connection();
  EXPECT_TRUE(connection.connectionString().contains(chosen + ".qor"));
  for (const TableLayout& table : creationScriptTables())
    EXPECT_TRUE(connection.tableExists(table.name)) << table.name.toStdString();
}

TEST(CreateLibrary, RefusesAnExistingFileAndChangesNothing) {
  LibraryFixture fixture;
  const QString existing = fixture.folder() + "/旧库.QOR";
  ASSERT_TRUE(qor::test::writeFile(existing, "keep me"));
  const QString before = fixture.connection().connectionString();
  fixture.prompter()
      .expectSaveFile("新建资源库", ui::FileChoice{existing, 1})
      .expectMessage("错误", "数据文件已经存在!", Icon::None);
  // The existing file ends in ".QOR", so an upper-case suffix also counts. Its bytes stay as
  // written and the old connection stays open.
  EXPECT_FALSE(createLibraryIn(fixture));
  EXPECT_EQ(headOf(existing), QByteArray("keep me"));
  EXPECT_EQ(fixture.connection().connectionString(), before);
  EXPECT_TRUE(fixture.connection().isOpen());

  // A cancelled save dialog returns false without any message.
  fixture.prompter().expectSaveFile("新建资源库", std::nullopt);
  EXPECT_FALSE(createLibraryIn(fixture));
}

TEST(CreateLibrary, SaysWhyTheFileCouldNotBeMade) {
  LibraryFixture fixture(LibraryFixture::Kind::SQLite, LibraryFixture::Tables::None);
  const QString unreachable = "/nonexistent-folder-of-qor/账目.qor";
  fixture.prompter()
      .expectSaveFile("新建资源库", ui::FileChoice{unreachable, 1})
      .expectMessage("系统提示", "数据文件创建失败!", Icon::Error)
      .withDetail("无法打开资源库文件: unable to open database file");
  // The error message carries the database's own reason as its detail, and no file is left behind.
  EXPECT_FALSE(createLibraryIn(fixture));
  EXPECT_FALSE(QFile::exists(unreachable));
}

TEST(ConnectLibraryFile, MissingFileFailsAndIsNotCreated) {
  LibraryFixture fixture;
  const QString missing = fixture.folder() + "/缺少.qor";
  const QString error =
      test::errorOf([&] { connectLibraryFile(fixture.connection(), missing, "40925316"); });
  ASSERT_TRUE(error.startsWith("找不到文件")) << error.toStdString();
  // Connecting must not create the missing file, and the connection is left closed.
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_FALSE(fixture.connection().isOpen());
}

// Refused before anything is written to it: a library whose metadata table is damaged and
// a file of another kind named as a library.
TEST(ConnectLibraryFile, RefusesAnUnusableFileAndLeavesItAsItWas) {
  LibraryFixture fixture;
  const QString damaged = fixture.folder() + "/损坏.qor";
  test::writeLibraryWithDamagedTable(damaged, "usys_system");
  const QString text = fixture.folder() + "/文本.qor";
  ASSERT_TRUE(test::writeFile(text, "这不是资源库\r\n"));
  const struct {
    QString path;
    QString cause;
  } cases[] = {{damaged, "资源库文件已损坏: "}, {text, "文件不是资源库数据库: " + text}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const QByteArray before = test::readFile(c.path);
    const QString error =
        test::errorOf([&] { connectLibraryFile(fixture.connection(), c.path, "40925316"); });
    EXPECT_TRUE(error.startsWith(c.cause)) << error.toStdString();
    EXPECT_FALSE(fixture.connection().isOpen());
    // Both refusals come before any write, so the file's bytes are unchanged.
    EXPECT_EQ(test::readFile(c.path), before);
  }
}

TEST(LibraryCaption, TitleElseFileNameWithoutTheSuffix) {
  struct Case {
    const char* title;
    const char* path;
    const char* caption;
  } cases[] = {{"设备台账", "/data/Sales.QOR", "设备台账"},
               {"", "/data/Sales.QOR", "Sales"},
               {"", "/data/sales.qor", "sales"},
               {"", "/data/a.qor.bak", "a.bak"},
               {"", "/data/plain", "plain"}};
  // The title wins when set. Otherwise the file name is used with ".qor" removed in any letter
  // case, even from inside the name, so "a.qor.bak" becomes "a.bak".
  for (const Case& c : cases) EXPECT_EQ(libraryCaption(c.title, c.path), c.caption) << c.path;
}

class LibraryTitleTest : public test::LibraryTest {};

TEST_P(LibraryTitleTest, EmptySetupGivesTheDefaultTitleAndAnEmptyRowTheFileName) {
  data::Connection& connection = library->connection();
  // Without a title row the default title is read, while an empty stored title makes the caption
  // fall back to the file name.
  EXPECT_EQ(readLibraryTitle(connection), kDefaultAppTitle);
  writeLibraryTitle(connection, "");
  EXPECT_EQ(libraryCaption(readLibraryTitle(connection), "/data/Sales.QOR"), "Sales");
}

TEST_P(LibraryTitleTest, TitleWithQuotesRoundTripsAndReplacesTheOldOne) {
  data::Connection& connection = library->connection();
  writeLibraryTitle(connection, "旧标题");
  // The trailing blank is trimmed, both kinds of quote are stored as given, and the old title is
  // replaced, leaving one row.
  writeLibraryTitle(connection, "O'Brien's \"设备\" 台账 ");
  EXPECT_EQ(readLibraryTitle(connection), "O'Brien's \"设备\" 台账");
  EXPECT_EQ(connection.scalar("select count(*) from usys_setup").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, LibraryTitleTest, test::kLibraryKinds, test::libraryKindName);
