#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ConnectDialogInput.h"
#include "ShellFixture.h"
#include "platform/data/ConnectionString.h"
#include "platform/text/Scramble.h"
#include "shell/windows/MainStatusBar.h"
#include "shell/windows/TfrmConnectdb.h"
#include "shell/windows/TfrmMain.h"

using qor::shell::TfrmConnectdb;
using qor::shell::TfrmMain;
using qor::test::ConnectionInput;
using qor::test::LibraryFixture;
using qor::ui::Button;
using qor::ui::Icon;

namespace qor::test {
// Names the databases in the tests' names.
void PrintTo(LibraryFixture::Tables tables, std::ostream* out) {
  *out << (tables == LibraryFixture::Tables::Created ? "library" : "no library");
}
}  // namespace qor::test

namespace {

const QString kCloseProject = "确认要关闭当前项目吗?";

// The user's part in the connection dialog: what to pick and type, and whether to build.
struct DialogInput {
  QString driver;
  ConnectionInput fields;
  bool createLibrary = false;
};

// Fills the connection dialog as soon as it opens and clicks OK; `seen` gets the dialog's
// state as the user found it.
struct SeenDialog {
  bool driverListEnabled = false;
  QString preselectedDriver;
  bool waitPanelShown = false;  // the main window's wait panel, over the dialog
  QString statusMessage;        // the main window's first status panel
};
void connectWhenAsked(const DialogInput& input, SeenDialog* seen = nullptr) {
  qor::test::whenModal<TfrmConnectdb>([=](TfrmConnectdb* dialog) {
    auto* driverList = dialog->findChild<QComboBox*>("Driver");
    if (seen) {
      auto* window = qobject_cast<TfrmMain*>(dialog->parentWidget());
      ASSERT_NE(window, nullptr);
      *seen = {driverList->isEnabled(), driverList->currentText(),
               !window->findChild<QFrame*>("Panel_wait")->isHidden(),
               window->statusPanels()->panelText(qor::shell::MainStatusBar::Message)};
    }
    ASSERT_TRUE(qor::test::chooseDriver(*dialog, input.driver)) << input.driver.toStdString();
    qor::test::typeConnection(*dialog, input.fields);
    if (input.createLibrary) {
      auto* create = dialog->findChild<QCheckBox*>("chkDB");
      ASSERT_TRUE(create->isVisibleTo(dialog));
      create->click();
    }
    dialog->findChild<QPushButton*>("btnOk")->click();
  });
}

void cancelWhenAsked() {
  qor::test::whenModal<TfrmConnectdb>(
      [](TfrmConnectdb* dialog) { dialog->findChild<QPushButton*>("btnCancel")->click(); });
}

// What the main window shows of its state.
void expectLoggedIn(TfrmMain& window, qor::core::AppContext& context, const QString& user) {
  EXPECT_TRUE(context.state.libraryOpen);
  EXPECT_FALSE(context.state.bareLibrary);
  EXPECT_EQ(context.user.userName, user);
  EXPECT_TRUE(window.action("actLock")->isEnabled());
  EXPECT_FALSE(window.action("actOpen")->isEnabled());
  EXPECT_TRUE(window.action("actClose")->isEnabled());
}

void expectBareLibrary(TfrmMain& window, qor::core::AppContext& context) {
  EXPECT_TRUE(context.state.libraryOpen);
  EXPECT_TRUE(context.state.bareLibrary);
  EXPECT_TRUE(context.connection->isOpen());
  EXPECT_FALSE(window.action("actLock")->isEnabled());
  EXPECT_FALSE(window.action("actOpen")->isEnabled());
  EXPECT_TRUE(window.action("actClose")->isEnabled());
  EXPECT_TRUE(window.action("actImportTable")->isEnabled());
}

void expectNoLibrary(TfrmMain& window, qor::core::AppContext& context) {
  EXPECT_FALSE(context.state.libraryOpen);
  EXPECT_FALSE(context.connection->isOpen());
  EXPECT_TRUE(window.action("actOpen")->isEnabled());
  EXPECT_FALSE(window.action("actClose")->isEnabled());
  EXPECT_FALSE(window.action("actImportTable")->isEnabled());
}

QString pathOf(const LibraryFixture& library) {
  return qor::data::ConnectionString::parse(library.connectionString()).path();
}

// A second library file, closed, for the window to open.
class SecondLibrary {
 public:
  SecondLibrary() { library_.connection().close(); }
  QString path() const { return pathOf(library_); }

 private:
  LibraryFixture library_;
};

// The main window of a program started on the fixture's library file, with admin logged in.
class LibraryOpening : public ::testing::Test {
 protected:
  void startLoggedIn(TfrmMain& window) {
    qor::test::loginWhenAsked("admin", "");
    window.FormActivate();
    ASSERT_TRUE(f.context.state.libraryOpen);
  }
  QString activePath() const {
    return qor::data::ConnectionString::parse(f.connection.connectionString()).path();
  }

  LibraryOpening() { f.context.arguments = {f.libraryPath()}; }
  qor::test::ShellFixture f;
};

TEST_F(LibraryOpening, ConnectDatabaseAsksToCloseTheProjectAndConnectsASourceBare) {
  TfrmMain window(f.context);
  startLoggedIn(window);
  const SecondLibrary other;

  f.prompter.expectMessage("系统提示", kCloseProject, Icon::Question, Button::No)
      .offering(Button::Yes | Button::No);
  window.action("actConnectDb")->trigger();
  expectLoggedIn(window, f.context, "admin");
  EXPECT_EQ(activePath(), f.libraryPath());

  f.prompter.expectMessage("系统提示", kCloseProject, Icon::Question, Button::Yes)
      .offering(Button::Yes | Button::No);
  SeenDialog seen;
  connectWhenAsked({"MS Access", {"", other.path(), "", ""}}, &seen);
  window.action("actConnectDb")->trigger();
  EXPECT_TRUE(seen.driverListEnabled);
  expectBareLibrary(window, f.context);
  EXPECT_EQ(activePath(), other.path());
  EXPECT_TRUE(f.context.user.userName.isEmpty());
}

TEST_F(LibraryOpening, CancelledConnectionLeavesNoLibrary) {
  f.context.arguments.clear();
  TfrmMain window(f.context);
  f.connection.close();
  cancelWhenAsked();
  window.action("actConnectDb")->trigger();  // nothing open: nothing to ask
  expectNoLibrary(window, f.context);
  cancelWhenAsked();
  window.action("actOpenNetApp")->trigger();
  expectNoLibrary(window, f.context);
}

// "关闭" then "打开": the file dialog's first filter opens a library with its login, the
// others connect the file as a plain source.
TEST_F(LibraryOpening, CloseThenOpenSwitchesLibraries) {
  TfrmMain window(f.context);
  startLoggedIn(window);
  const SecondLibrary other;
  EXPECT_FALSE(window.action("actOpen")->isEnabled());

  f.prompter.expectMessage("系统提示", "是否关闭当前资源库?", Icon::Question, Button::No)
      .offering(Button::Yes | Button::No);
  window.action("actClose")->trigger();
  expectLoggedIn(window, f.context, "admin");

  const struct {
    int filterIndex;
    bool logsIn;
  } choices[] = {{1, true}, {2, false}};
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.filterIndex);
    f.prompter.expectMessage("系统提示", "是否关闭当前资源库?", Icon::Question, Button::Yes)
        .offering(Button::Yes | Button::No);
    window.action("actClose")->trigger();
    expectNoLibrary(window, f.context);
    f.prompter.expectOpenFile("打开", qor::ui::FileChoice{other.path(), choice.filterIndex});
    if (choice.logsIn) qor::test::loginWhenAsked("admin", "");
    window.action("actOpen")->trigger();
    EXPECT_EQ(activePath(), other.path());
    if (choice.logsIn)
      expectLoggedIn(window, f.context, "admin");
    else
      expectBareLibrary(window, f.context);
  }

  f.prompter.expectMessage("系统提示", "是否关闭当前资源库?", Icon::Question, Button::Yes);
  window.action("actClose")->trigger();
  f.prompter.expectOpenFile("打开", std::nullopt);
  window.action("actOpen")->trigger();
  expectNoLibrary(window, f.context);
}

// A throw-away PostgreSQL database and the main window of a program started without a
// library; the tests skip when no server is configured.
class ServerLibraryOpening : public ::testing::TestWithParam<LibraryFixture::Tables> {
 protected:
  void SetUp() override {
    if (!server->available()) GTEST_SKIP() << server->skipReason().toStdString();
    input = qor::test::postgresInput(server->connectionString());
    server->connection().close();
  }
  bool holdsLibrary() const { return GetParam() == LibraryFixture::Tables::Created; }
  // The settings the start-up server connection reads, as the connection dialog left them.
  void rememberServer(const ConnectionInput& remembered) {
    qor::settings::IniFile& ini = program.settings();
    ini.writeString("DATABASE", "SERVERNAME", remembered.server);
    ini.writeString("DATABASE", "DATABASENAME", remembered.database);
    ini.writeString("DATABASE", "UserName", remembered.user);
    ini.writeString("DATABASE", "password", qor::text::scramble(remembered.password));
    ini.writeInteger("DATABASE", "ServerId", 4);
  }
  void expectOpened(TfrmMain& window) {
    ASSERT_EQ(program.connection().engine(), qor::data::Engine::PostgreSQL);
    EXPECT_TRUE(program.context().state.serverMode);
    if (holdsLibrary())
      expectLoggedIn(window, program.context(), "admin");
    else
      expectBareLibrary(window, program.context());
  }

  std::unique_ptr<LibraryFixture> server =
      std::make_unique<LibraryFixture>(LibraryFixture::Kind::PostgreSQL, GetParam());
  LibraryFixture program{LibraryFixture::Kind::SQLite, LibraryFixture::Tables::None};
  ConnectionInput input;
};

// "打开或建立网络应用..." reaches a PostgreSQL database: a library logs in, a database
// without one is connected bare.
TEST_P(ServerLibraryOpening, OpenNetworkApplicationReachesAPostgresDatabase) {
  program.connection().close();
  TfrmMain window(program.context());
  SeenDialog seen;
  connectWhenAsked({"PostgreSQL", input}, &seen);
  if (holdsLibrary()) qor::test::loginWhenAsked("admin", "");
  window.action("actOpenNetApp")->trigger();
  EXPECT_TRUE(seen.driverListEnabled);
  expectOpened(window);
}

// "建立数据库应用" from the windows builds a PostgreSQL library (or keeps the one there), then
// admin logs in.
TEST_P(ServerLibraryOpening, BuildingFromOpenNetworkApplicationEndsInTheLogin) {
  program.connection().close();
  TfrmMain window(program.context());
  connectWhenAsked({"PostgreSQL", input, true});
  qor::test::loginWhenAsked("admin", "");
  window.action("actOpenNetApp")->trigger();
  expectLoggedIn(window, program.context(), "admin");
  EXPECT_EQ(program.connection().scalar("select count(*) from usys_log where 类型='进入'").toInt(),
            1);
}

// Started with "sqlserver": the remembered server library opens without the dialog.
TEST_P(ServerLibraryOpening, StartupServerConnectionOpensTheRememberedDatabase) {
  rememberServer(input);
  program.context().arguments = {"SQLSERVER"};
  program.connection().close();
  TfrmMain window(program.context());
  if (holdsLibrary()) qor::test::loginWhenAsked("admin", "");
  window.FormActivate();
  expectOpened(window);
  EXPECT_FALSE(program.context().state.jetLibrary);
  EXPECT_FALSE(window.findChild<QFrame*>("Panel_wait")->isVisible());
}

// A start-up connection that fails falls back to the dialog without a word, and the dialog
// offers the remembered driver; the user corrects the database there.
TEST_P(ServerLibraryOpening, FailedStartupConnectionFallsBackToTheDialog) {
  ConnectionInput wrong = input;
  wrong.database = input.database + "_gone";
  rememberServer(wrong);
  program.context().arguments = {"sqlserver"};
  program.connection().close();
  TfrmMain window(program.context());
  SeenDialog seen;
  ConnectionInput corrected = wrong;
  corrected.database = input.database;
  connectWhenAsked({"PostgreSQL", corrected}, &seen);
  if (holdsLibrary()) qor::test::loginWhenAsked("admin", "");
  window.FormActivate();
  EXPECT_EQ(seen.preselectedDriver, "PostgreSQL");
  EXPECT_FALSE(seen.waitPanelShown);
  EXPECT_EQ(seen.statusMessage, "正在连接Server数据库，请稍等...");
  expectOpened(window);
}

INSTANTIATE_TEST_SUITE_P(Databases, ServerLibraryOpening,
                         ::testing::Values(LibraryFixture::Tables::Created,
                                           LibraryFixture::Tables::None),
                         [](const auto& info) {
                           return info.param == LibraryFixture::Tables::Created ? "Library"
                                                                                : "Bare";
                         });

TEST(StartupServerFallback, CancelledDialogLeavesNoLibrary) {
  LibraryFixture program(LibraryFixture::Kind::SQLite, LibraryFixture::Tables::None);
  program.connection().close();
  program.settings().writeString("DATABASE", "SERVERNAME", "127.0.0.1:1");  // nothing listens
  program.settings().writeInteger("DATABASE", "ServerId", 4);
  program.context().arguments = {"sqlserver"};
  TfrmMain window(program.context());
  cancelWhenAsked();
  window.FormActivate();
  expectNoLibrary(window, program.context());
}

}  // namespace
