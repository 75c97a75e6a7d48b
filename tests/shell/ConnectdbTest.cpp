#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ConnectDialogInput.h"
#include "platform/data/ConnectionString.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/text/Scramble.h"
#include "shell/windows/TfrmConnectdb.h"
#include "support/Child.h"
#include "support/EnginePrinter.h"
#include "support/LibraryFixture.h"
#include "support/PgTestDatabase.h"

using namespace qor;
using qor::shell::TfrmConnectdb;
using qor::test::child;
using qor::test::LibraryFixture;
using Mode = TfrmConnectdb::Mode;

namespace {

void fill(TfrmConnectdb& dialog, const QString& driver, const test::ConnectionInput& input) {
  ASSERT_TRUE(test::chooseDriver(dialog, driver)) << driver.toStdString();
  test::typeConnection(dialog, input);
}

// Ticks "建立数据库应用", which must be there to tick.
void tickCreateLibrary(TfrmConnectdb& dialog) {
  auto* box = child<QCheckBox>(dialog, "chkDB");
  ASSERT_TRUE(box->isVisibleTo(&dialog));
  box->click();
}

void clickOk(TfrmConnectdb& dialog) { child<QPushButton>(dialog, "btnOk")->click(); }

// "建立数据库应用" on PostgreSQL through the server-library dialog; true when it accepted.
bool buildPostgresLibrary(core::AppContext& context, const test::ConnectionInput& input) {
  TfrmConnectdb dialog(context, Mode::ServerLibrary);
  fill(dialog, "PostgreSQL", input);
  tickCreateLibrary(dialog);
  clickOk(dialog);
  return dialog.result() == QDialog::Accepted;
}

QStringList itemsOf(QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// Clicks a button of the modal dialog once it is shown.
void clickWhenShown(const char* button) {
  QTimer::singleShot(0, [button] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    modal->findChild<QPushButton*>(button)->click();
  });
}

}  // namespace

TEST(TfrmConnectdb, AnySourceOffersEveryDriverAndTheOneUsedLastTime) {
  LibraryFixture fixture;
  fixture.settings().writeString("DATABASE", "SERVERNAME", "srv");
  fixture.settings().writeString("DATABASE", "DATABASENAME", "yey");
  fixture.settings().writeString("DATABASE", "UserName", "sa");
  fixture.settings().writeInteger("DATABASE", "ServerId", 1);
  TfrmConnectdb dialog(fixture.context(), Mode::AnySource);
  EXPECT_EQ(dialog.windowTitle(), "用户登录");
  EXPECT_EQ(child<QGroupBox>(dialog, "GroupBox1")->title(), "选择数据源");
  auto* driver = child<QComboBox>(dialog, "Driver");
  EXPECT_EQ(itemsOf(driver),
            QStringList({"SQL Server", "MS Access", "Dbase 文件", "其他数据源...", "PostgreSQL"}));
  EXPECT_EQ(driver->currentText(), "MS Access");
  EXPECT_EQ(child<QLineEdit>(dialog, "edtServer")->text(), "srv");
  EXPECT_EQ(child<QLineEdit>(dialog, "edtdatabase")->text(), "yey");
  EXPECT_EQ(child<QLineEdit>(dialog, "edtUsername")->text(), "sa");
  EXPECT_EQ(child<QLineEdit>(dialog, "edtPassword")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(child<QPushButton>(dialog, "btnFile")->text(), "...");
  EXPECT_FALSE(child<QPushButton>(dialog, "btnFile")->isHidden());
  EXPECT_EQ(child<QCheckBox>(dialog, "chkDB")->text(), "建立数据库应用");
  EXPECT_TRUE(child<QCheckBox>(dialog, "chkDB")->isHidden());
  EXPECT_EQ(child<QPushButton>(dialog, "btnOk")->text(), "确定(&O)");
  EXPECT_EQ(child<QPushButton>(dialog, "btnCancel")->text(), "取消(&C)");

  ASSERT_TRUE(test::chooseDriver(dialog, "Dbase 文件"));
  EXPECT_FALSE(child<QPushButton>(dialog, "btnFile")->isHidden());
  ASSERT_TRUE(test::chooseDriver(dialog, "PostgreSQL"));
  EXPECT_TRUE(child<QPushButton>(dialog, "btnFile")->isHidden());
  // Without the "sqlserver" argument a data source is connected as it is.
  EXPECT_TRUE(child<QCheckBox>(dialog, "chkDB")->isHidden());
  fixture.context().arguments = {"SqlServer"};
  TfrmConnectdb startedForServers(fixture.context(), Mode::AnySource);
  ASSERT_TRUE(test::chooseDriver(startedForServers, "PostgreSQL"));
  EXPECT_FALSE(child<QCheckBox>(startedForServers, "chkDB")->isHidden());
}

// A server library is reached through either server driver; the file sources stay greyed.
TEST(TfrmConnectdb, ServerLibraryOffersTheServerDrivers) {
  LibraryFixture fixture;
  TfrmConnectdb dialog(fixture.context(), Mode::ServerLibrary);
  EXPECT_TRUE(child<QComboBox>(dialog, "Driver")->isEnabled());
  EXPECT_FALSE(child<QCheckBox>(dialog, "chkDB")->isHidden());
  for (const QString& fileSource :
       {QStringLiteral("MS Access"), QStringLiteral("Dbase 文件"), QStringLiteral("其他数据源...")})
    EXPECT_FALSE(test::chooseDriver(dialog, fileSource)) << fileSource.toStdString();
  EXPECT_TRUE(test::chooseDriver(dialog, "PostgreSQL"));
  EXPECT_FALSE(child<QCheckBox>(dialog, "chkDB")->isHidden());
  EXPECT_TRUE(test::chooseDriver(dialog, "SQL Server"));
}

// The server driver connected last time is offered again; any other stored driver gives way
// to SQL Server.
TEST(TfrmConnectdb, ServerLibraryPreselectsTheServerDriverUsedLastTime) {
  const struct {
    int stored;
    QString preselected;
  } cases[] = {{4, "PostgreSQL"}, {0, "SQL Server"}, {1, "SQL Server"}, {7, "SQL Server"}};
  for (const auto& c : cases) {
    LibraryFixture fixture;
    fixture.settings().writeInteger("DATABASE", "ServerId", c.stored);
    TfrmConnectdb dialog(fixture.context(), Mode::ServerLibrary);
    EXPECT_EQ(child<QComboBox>(dialog, "Driver")->currentText(), c.preselected) << c.stored;
  }
}

// The file of "MS Access" or the folder of "Dbase 文件" is chosen through "..." or by
// double-clicking the database field; a server's database is typed.
TEST(TfrmConnectdb, FileDriversChooseTheirDatabaseInAFileDialog) {
  const struct {
    QString driver;
    bool byDoubleClick;
    QString chosen;  // empty: no file dialog opens
    QString database;
  } cases[] = {
      {"Dbase 文件", false, "/data/dbf/设备.dbf", "/data/dbf"},
      {"MS Access", true, "/data/设备.mdb", "/data/设备.mdb"},
      {"PostgreSQL", true, "", "yey"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver.toStdString());
    LibraryFixture fixture;
    fixture.settings().writeString("DATABASE", "DATABASENAME", "yey");
    TfrmConnectdb dialog(fixture.context(), Mode::AnySource);
    dialog.show();
    ASSERT_TRUE(test::chooseDriver(dialog, c.driver));
    if (!c.chosen.isEmpty())
      fixture.prompter().expectOpenFile("选择数据文件", ui::FileChoice{c.chosen, 1});
    auto* database = child<QLineEdit>(dialog, "edtdatabase");
    if (c.byDoubleClick)
      QTest::mouseDClick(database, Qt::LeftButton);
    else
      child<QPushButton>(dialog, "btnFile")->click();
    EXPECT_EQ(database->text(), c.database);
    if (!c.chosen.isEmpty()) {
      EXPECT_EQ(fixture.prompter().asked().last().text,
                "MS Access(*.mdb)|*.mdb|Dbase(*.dbf)|*.dbf");
    }
  }
}

TEST(TfrmConnectdb, OkOnALibraryFileRemembersTheConnection) {
  LibraryFixture fixture;
  LibraryFixture other;  // a second library to connect to
  const QString path = data::ConnectionString::parse(other.connectionString()).path();
  other.connection().close();
  fixture.context().state.serverMode = true;
  TfrmConnectdb dialog(fixture.context(), Mode::AnySource);
  fill(dialog, "MS Access", {"", path, "me", "p@ss"});
  clickOk(dialog);
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(fixture.connection().connectionString().contains(path));
  EXPECT_FALSE(fixture.context().state.serverMode);

  settings::IniFile ini(settings::settingsFilePath(fixture.folder()));
  EXPECT_EQ(ini.readString("DATABASE", "DATABASENAME"), path);
  EXPECT_EQ(ini.readString("DATABASE", "UserName"), "me");
  EXPECT_EQ(ini.readString("DATABASE", "password"), text::scramble("p@ss"));
  EXPECT_EQ(ini.readInteger("DATABASE", "ServerId", -1), 1);
  settings::IniFile registry(settings::registryFilePath(fixture.folder()));
  const QString key = "HKEY_CURRENT_USER\\Software\\QOR2000\\Access";
  EXPECT_EQ(registry.readString(key, "DATABASENAME"), path);
  EXPECT_EQ(registry.readString(key, "password"), text::scramble("p@ss"));
  for (const QString& file : {ini.path(), registry.path()})
    EXPECT_EQ(QFile::permissions(file) & 0x0077, 0) << file.toStdString();
}

TEST(TfrmConnectdb, ServerLibraryBuildsAPostgresLibraryWhenAsked) {
  LibraryFixture server(LibraryFixture::Kind::PostgreSQL, LibraryFixture::Tables::None);
  if (!server.available()) GTEST_SKIP() << server.skipReason().toStdString();
  const test::ConnectionInput input = test::postgresInput(server.connectionString());
  server.connection().close();
  LibraryFixture fixture;
  ASSERT_TRUE(buildPostgresLibrary(fixture.context(), input));
  EXPECT_EQ(fixture.connection().engine(), data::Engine::PostgreSQL);
  EXPECT_TRUE(fixture.context().state.serverMode);
  EXPECT_TRUE(fixture.connection().tableExists("usys_Users"));
  settings::IniFile registry(settings::registryFilePath(fixture.folder()));
  EXPECT_EQ(registry.readString("HKEY_CURRENT_USER\\Software\\QOR2000\\PostgreSQL", "DATABASENAME"),
            input.database);
  EXPECT_EQ(settings::IniFile(settings::settingsFilePath(fixture.folder()))
                .readInteger("DATABASE", "ServerId", -1),
            4);
}

// Building over a library that is already there changes nothing and is no failure.
TEST(TfrmConnectdb, BuildingOverAnExistingPostgresLibraryKeepsIt) {
  LibraryFixture server(LibraryFixture::Kind::PostgreSQL);
  if (!server.available()) GTEST_SKIP() << server.skipReason().toStdString();
  server.connection().exec("insert into usys_setup values ('仓库台账')");
  const test::ConnectionInput input = test::postgresInput(server.connectionString());
  server.connection().close();
  LibraryFixture fixture;
  ASSERT_TRUE(buildPostgresLibrary(fixture.context(), input));
  EXPECT_EQ(fixture.connection().scalar("select count(*) from usys_setup").toInt(), 1);
}

// A user who may not create anything in the database is told so, and nothing is connected.
TEST(TfrmConnectdb, LibraryThatCannotBeBuiltIsReported) {
  LibraryFixture server(LibraryFixture::Kind::PostgreSQL, LibraryFixture::Tables::None);
  if (!server.available()) GTEST_SKIP() << server.skipReason().toStdString();
  test::ConnectionInput input = test::postgresInput(server.connectionString());
  const QString role = input.database + "_reader";
  server.connection().exec("create role " + role + " login");
  server.connection().exec("revoke create on schema public from public");
  server.connection().close();
  input.user = role;
  LibraryFixture fixture;
  fixture.prompter().expectMessage("系统提示", "建立数据库应用失败!", ui::Icon::Error);
  EXPECT_FALSE(buildPostgresLibrary(fixture.context(), input));
  EXPECT_TRUE(fixture.prompter().asked().last().detail.contains("permission denied"))
      << fixture.prompter().asked().last().detail.toStdString();
  EXPECT_FALSE(fixture.connection().isOpen());
  EXPECT_FALSE(QFile::exists(settings::registryFilePath(fixture.folder())));
  server.connection().open(server.connectionString());
  EXPECT_FALSE(server.connection().tableExists("usys_Users"));
  server.connection().exec("drop role " + role);
}

TEST(TfrmConnectdb, EngineErrorIsShownAndTheDialogStays) {
  LibraryFixture server(LibraryFixture::Kind::PostgreSQL, LibraryFixture::Tables::None);
  if (!server.available()) GTEST_SKIP() << server.skipReason().toStdString();
  LibraryFixture fixture;
  TfrmConnectdb dialog(fixture.context(), Mode::AnySource);
  test::ConnectionInput input = test::postgresInput(server.connectionString());
  input.database = "no_such_library";
  fill(dialog, "PostgreSQL", input);
  fixture.prompter().expectMessage("系统提示", {}, ui::Icon::Error);
  clickOk(dialog);
  EXPECT_TRUE(fixture.prompter().asked().last().text.contains("no_such_library"))
      << fixture.prompter().asked().last().text.toStdString();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(QFile::exists(settings::registryFilePath(fixture.folder())));
}

TEST(TfrmConnectdb, MissingAccessFileIsReportedAndNotCreated) {
  LibraryFixture fixture;
  const QString missing = fixture.folder() + "/没有.mdb";
  TfrmConnectdb dialog(fixture.context(), Mode::AnySource);
  fill(dialog, "MS Access", {"", missing, "", ""});
  fixture.prompter().expectMessage("系统提示", "找不到文件“" + missing + "”", ui::Icon::Error);
  clickOk(dialog);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(QFile::exists(missing));
}

TEST(TfrmConnectdb, OtherSourceConnectsWhatTheDataLinkReturns) {
  LibraryFixture fixture;
  LibraryFixture other;
  const QString target = other.connectionString();
  other.connection().close();
  TfrmConnectdb dialog(fixture.context(), Mode::AnySource);
  dialog.setDataLinkPrompt([&](QWidget*) { return std::optional<QString>(target); });
  ASSERT_TRUE(test::chooseDriver(dialog, "其他数据源..."));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(fixture.connection().connectionString(), target);
}

TEST(TfrmConnectdb, CancelAfterAnEarlierSuccessReportsFailure) {
  LibraryFixture fixture;
  const QString path = data::ConnectionString::parse(fixture.connectionString()).path();
  fixture.settings().writeString("DATABASE", "DATABASENAME", path);
  fixture.settings().writeInteger("DATABASE", "ServerId", 1);
  clickWhenShown("btnOk");
  EXPECT_TRUE(TfrmConnectdb::connectDatabase(fixture.context(), Mode::AnySource));
  clickWhenShown("btnCancel");
  EXPECT_FALSE(TfrmConnectdb::connectDatabase(fixture.context(), Mode::AnySource));
}
