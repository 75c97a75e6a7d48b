#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/library/ProgramFolder.h"
#include "core/library/TfrmConnectdb.h"
#include "core/util/Scramble.h"
#include "platform/data/ConnectionString.h"
#include "support/LibraryFixture.h"

using namespace qor;
using namespace qor::core;
using qor::test::LibraryFixture;

namespace {

template <typename W>
W* child(QWidget& dialog, const char* name) {
  W* widget = dialog.findChild<W*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

void fill(TfrmConnectdb& dialog, int driver, const QString& server, const QString& database,
          const QString& user, const QString& password) {
  child<QComboBox>(dialog, "Driver")->setCurrentIndex(driver);
  child<QLineEdit>(dialog, "edtServer")->setText(server);
  child<QLineEdit>(dialog, "edtdatabase")->setText(database);
  child<QLineEdit>(dialog, "edtUsername")->setText(user);
  child<QLineEdit>(dialog, "edtPassword")->setText(password);
}

// The server part of a PostgreSQL test connection string: "host:port".
QString serverOf(const QString& connectionString) {
  const auto parsed = data::ConnectionString::parse(connectionString);
  return parsed.server() + ':' + QString::number(parsed.port());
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

TEST(TfrmConnectdb, HasTheControlsOfTheDialog) {
  LibraryFixture fixture;
  fixture.settings().writeString("DATABASE", "SERVERNAME", "srv");
  fixture.settings().writeString("DATABASE", "DATABASENAME", "yey");
  fixture.settings().writeString("DATABASE", "UserName", "sa");
  fixture.settings().writeInteger("DATABASE", "ServerId", 1);
  TfrmConnectdb dialog(fixture.context(), /*bareLibraryMode=*/true);
  EXPECT_EQ(dialog.windowTitle(), "用户登录");
  EXPECT_EQ(child<QGroupBox>(dialog, "GroupBox1")->title(), "选择数据源");
  auto* driver = child<QComboBox>(dialog, "Driver");
  QStringList items;
  for (int i = 0; i < driver->count(); ++i) items << driver->itemText(i);
  EXPECT_EQ(items, QStringList({"SQL Server", "MS Access", "Dbase 文件", "其他数据源...",
                                "PostgreSQL"}));
  EXPECT_EQ(driver->currentIndex(), 1);  // the stored driver, in bare-library mode
  EXPECT_TRUE(driver->isEnabled());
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

  driver->setCurrentIndex(0);
  EXPECT_TRUE(child<QPushButton>(dialog, "btnFile")->isHidden());

  TfrmConnectdb libraryMode(fixture.context(), /*bareLibraryMode=*/false);
  EXPECT_EQ(child<QComboBox>(libraryMode, "Driver")->currentIndex(), 0);
  EXPECT_FALSE(child<QComboBox>(libraryMode, "Driver")->isEnabled());
}

TEST(TfrmConnectdb, FileButtonFillsTheDatabaseField) {
  LibraryFixture fixture;
  TfrmConnectdb dialog(fixture.context(), true);
  fill(dialog, 2, "", "", "", "");
  fixture.prompter().expectOpenFile("选择数据文件", ui::FileChoice{"/data/dbf/设备.dbf", 2});
  child<QPushButton>(dialog, "btnFile")->click();
  EXPECT_EQ(child<QLineEdit>(dialog, "edtdatabase")->text(), "/data/dbf");
}

TEST(TfrmConnectdb, OkOnALibraryFileRemembersTheConnection) {
  LibraryFixture fixture;
  LibraryFixture other;  // a second library to connect to
  const QString path = data::ConnectionString::parse(other.connectionString()).path();
  other.connection().close();
  fixture.context().state.serverMode = true;
  TfrmConnectdb dialog(fixture.context(), true);
  fill(dialog, 1, "", path, "me", "p@ss");
  child<QPushButton>(dialog, "btnOk")->click();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(fixture.connection().connectionString().contains(path));
  EXPECT_FALSE(fixture.context().state.serverMode);

  settings::IniFile ini(settingsFilePath(fixture.folder()));
  EXPECT_EQ(ini.readString("DATABASE", "DATABASENAME"), path);
  EXPECT_EQ(ini.readString("DATABASE", "UserName"), "me");
  EXPECT_EQ(ini.readString("DATABASE", "password"), util::scramble("p@ss"));
  EXPECT_EQ(ini.readInteger("DATABASE", "ServerId", -1), 1);
  settings::IniFile registry(registryFilePath(fixture.folder()));
  const QString key = "HKEY_CURRENT_USER\\Software\\QOR2000\\Access";
  EXPECT_EQ(registry.readString(key, "DATABASENAME"), path);
  EXPECT_EQ(registry.readString(key, "password"), util::scramble("p@ss"));
  for (const QString& file : {ini.path(), registry.path()})
    EXPECT_EQ(QFile::permissions(file) & 0x0077, 0) << file.toStdString();
}

TEST(TfrmConnectdb, OkOnPostgresBuildsTheLibraryWhenAsked) {
  LibraryFixture server(LibraryFixture::Kind::PostgreSQL, LibraryFixture::Tables::None);
  if (!server.available()) GTEST_SKIP() << server.skipReason().toStdString();
  const auto target = data::ConnectionString::parse(server.connectionString());
  server.connection().close();
  LibraryFixture fixture;
  fixture.context().arguments = {"sqlserver"};
  TfrmConnectdb dialog(fixture.context(), false);
  fill(dialog, 4, serverOf(server.connectionString()), target.database(), target.user(), "");
  EXPECT_FALSE(child<QCheckBox>(dialog, "chkDB")->isHidden());
  child<QCheckBox>(dialog, "chkDB")->setChecked(true);
  child<QPushButton>(dialog, "btnOk")->click();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(fixture.connection().engine(), data::Engine::PostgreSQL);
  EXPECT_TRUE(fixture.context().state.serverMode);
  EXPECT_TRUE(fixture.connection().tableExists("usys_Users"));
  settings::IniFile registry(registryFilePath(fixture.folder()));
  EXPECT_EQ(registry.readString("HKEY_CURRENT_USER\\Software\\QOR2000\\PostgreSQL",
                                "DATABASENAME"),
            target.database());
  EXPECT_EQ(settings::IniFile(settingsFilePath(fixture.folder())).readInteger("DATABASE",
                                                                               "ServerId", -1),
            4);
}

TEST(TfrmConnectdb, EngineErrorIsShownAndTheDialogStays) {
  LibraryFixture server(LibraryFixture::Kind::PostgreSQL, LibraryFixture::Tables::None);
  if (!server.available()) GTEST_SKIP() << server.skipReason().toStdString();
  LibraryFixture fixture;
  TfrmConnectdb dialog(fixture.context(), true);
  fill(dialog, 4, serverOf(server.connectionString()), "no_such_library", "postgres", "");
  fixture.prompter().expectMessage("系统提示", {}, ui::Icon::Error);
  child<QPushButton>(dialog, "btnOk")->click();
  EXPECT_TRUE(fixture.prompter().asked().last().text.contains("no_such_library"))
      << fixture.prompter().asked().last().text.toStdString();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(QFile::exists(registryFilePath(fixture.folder())));
}

TEST(TfrmConnectdb, MissingAccessFileIsReportedAndNotCreated) {
  LibraryFixture fixture;
  const QString missing = fixture.folder() + "/没有.mdb";
  TfrmConnectdb dialog(fixture.context(), true);
  fill(dialog, 1, "", missing, "", "");
  fixture.prompter().expectMessage("系统提示", "找不到文件“" + missing + "”", ui::Icon::Error);
  child<QPushButton>(dialog, "btnOk")->click();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(QFile::exists(missing));
}

TEST(TfrmConnectdb, OtherSourceConnectsWhatTheDataLinkReturns) {
  LibraryFixture fixture;
  LibraryFixture other;
  const QString target = other.connectionString();
  other.connection().close();
  TfrmConnectdb dialog(fixture.context(), true);
  dialog.setDataLinkPrompt([&](QWidget*) { return std::optional<QString>(target); });
  auto* driver = child<QComboBox>(dialog, "Driver");
  driver->setCurrentIndex(3);
  emit driver->activated(3);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(fixture.connection().connectionString(), target);
}

TEST(TfrmConnectdb, CancelAfterAnEarlierSuccessReportsFailure) {
  LibraryFixture fixture;
  const QString path = data::ConnectionString::parse(fixture.connectionString()).path();
  fixture.settings().writeString("DATABASE", "DATABASENAME", path);
  fixture.settings().writeInteger("DATABASE", "ServerId", 1);
  clickWhenShown("btnOk");
  EXPECT_TRUE(TfrmConnectdb::connectDatabase(fixture.context(), true));
  clickWhenShown("btnCancel");
  EXPECT_FALSE(TfrmConnectdb::connectDatabase(fixture.context(), true));
}
