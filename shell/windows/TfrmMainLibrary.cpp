// The library side of the main window: opening, login, lock and close.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include "collab/NoticeReading.h"
#include "core/library/AppContext.h"
#include "core/library/DataSourceOpener.h"
#include "core/library/DatabaseSettings.h"
#include "core/library/LibraryFile.h"
#include "core/library/LibraryTitle.h"
#include "definition/LibraryConversion.h"
#include "definition/windows/LibraryConversionDialog.h"
#include "definition/windows/TfrmImportTable.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/LibraryPassword.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "shell/ActivityLog.h"
#include "shell/GuardedAction.h"
#include "shell/NoticeTimer.h"
#include "shell/OnlineTable.h"
#include "shell/dispatch/ApplicationOpener.h"
#include "shell/navigation/NavigationPanel.h"
#include "shell/windows/MainStatusBar.h"
#include "shell/windows/TfrmConnectdb.h"
#include "shell/windows/TfrmLogin.h"
#include "shell/windows/TfrmMain.h"
#include "shell/windows/TfrmPassword.h"

namespace qor::shell {

namespace {
const QString kPrompt = QStringLiteral("系统提示");
}

void TfrmMain::openLibraryFile(const QString& path) {
  data::Connection& connection = *context_.connection;
  statusBar_->setPanelText(MainStatusBar::Message, QStringLiteral("正在连接系统，请稍等!"));
  try {
    core::connectLibraryFile(connection, path, settings::libraryPassword(*context_.settings));
    // A library of the Access days can only be read: it is offered for conversion first.
    if (openConvertedAccessFile(path)) return;
    context_.state.bareLibrary = false;
    if (connection.isReadOnly())
      context_.prompter->inform(
          kPrompt,
          QStringLiteral(
              "资源库文件是只读的，只能查看，不能保存修改；本次使用不记录日志和在线情况。"));
    runReLogin();
  } catch (const data::DataError& error) {
    const QString failed = QStringLiteral("打开资源库文件失败!");
    statusBar_->setPanelText(MainStatusBar::Message, failed);
    context_.prompter->message(kPrompt, failed, ui::Icon::Error, ui::Button::Ok, error.message());
    connection.close();
    setWindowTitle(core::kDefaultAppTitle);
    return;
  }
  if (connection.isOpen()) {
    runGuarded(context_, [&] {
      setWindowTitle(core::libraryCaption(core::readLibraryTitle(connection), path));
    });
  }
}

bool TfrmMain::reLogin() {
  bool loggedInNow = false;
  runGuarded(context_, [&] { loggedInNow = runReLogin(); });
  return loggedInNow;
}

bool TfrmMain::runReLogin() {
  navigationPanel_->hide();
  writeLog(context_, QStringLiteral("重新登录"));
  noticeTimer_->stop();
  markOffline(context_);
  mdiArea_->closeAllSubWindows();
  const LoginOutcome outcome = showLoginDialog(context_, TfrmLogin::Mode::Login, this);
  if (outcome == LoginOutcome::EndProgram) {
    emit programEndRequested();
    return false;
  }
  if (outcome == LoginOutcome::LoggedIn)
    loggedIn();
  else
    closeLibrary();
  setUserPanel();
  return outcome == LoginOutcome::LoggedIn;
}

void TfrmMain::loggedIn() {
  data::openRecordset(*context_.connection, QStringLiteral("select * from usys_system"));
  showWaitPanel(QStringLiteral("正在装入资源，请稍等..."));
  context_.state.libraryOpen = true;
  clockTimer_->start(1);
  runGuarded(context_, [this] { collab::ensureNoticeIndexes(*context_.connection); });
  noticeTimer_->start();
  writeLog(context_, QStringLiteral("进入"));
  markOnline(context_);
  navigationPanel_->build();
  navigationPanel_->buildTableList();
  hideWaitPanel();
  showLibraryConnected();
  statusBar_->setPanelText(MainStatusBar::Message, QStringLiteral("欢迎使用本系统!"));
}

void TfrmMain::showLibraryConnected() {
  commandState_.library =
      context_.state.bareLibrary ? LibraryAccess::DataSource : LibraryAccess::Library;
  commandState_.userLevel = context_.user.level;
  commandState_.takesNewTables = context_.connection->makesTables();
  updateCommands();
  navigationPanel_->show();
}

bool TfrmMain::closeLibrary() {
  if (!context_.prompter->confirm(kPrompt, QStringLiteral("是否关闭当前资源库?"))) return false;
  shutLibrary();
  return true;
}

void TfrmMain::shutLibrary() {
  if (QMdiSubWindow* active = mdiArea_->activeSubWindow()) {
    active->close();
    statusBar_->setPanelText(MainStatusBar::ActiveWindow, QString());
  }
  statusBar_->setPanelText(MainStatusBar::User, QStringLiteral("        用户未登录"));
  context_.state.libraryOpen = false;
  context_.state.bareLibrary = false;
  clockTimer_->stop();
  noticeTimer_->stop();
  context_.user.userName.clear();
  navigationPanel_->clear();
  navigationPanel_->hide();
  commandState_.library = LibraryAccess::None;
  commandState_.takesNewTables = false;
  updateCommands();
  setWindowTitle(core::kDefaultAppTitle);
  commands_.toolBar()->show();
  menuBar()->show();
  context_.connection->close();
}

void TfrmMain::lockApplication() {
  if (context_.user.userName.isEmpty() || context_.user.locked) return;
  context_.user.locked = true;
  const LoginOutcome outcome = showLoginDialog(context_, TfrmLogin::Mode::Unlock, this);
  context_.user.locked = false;
  if (outcome == LoginOutcome::EndProgram) emit programEndRequested();
}

void TfrmMain::changePassword() { showPasswordDialog(context_, context_.user.userName, this); }

void TfrmMain::actOpenExecute() {
  if (context_.connection->isOpen() && !closeLibrary()) return;
  const core::OpenedDataSource opened = core::openDataSource(
      *context_.connection, *context_.prompter, context_.state, context_.user.programFolder);
  if (opened.outcome == core::OpenedDataSource::Outcome::LibraryFile)
    openLibraryFile(opened.path);
  else if (opened.outcome == core::OpenedDataSource::Outcome::Connected &&
           !openConvertedAccessFile(opened.path)) {
    enterBareLibrary();
    remindAfterOpening();
  }
}

bool TfrmMain::openConvertedAccessFile(const QString& path) {
  data::Connection& connection = *context_.connection;
  if (connection.engine() != data::Engine::Access) return false;
  bool library = false;
  QString converted;
  runGuarded(context_, [&] {
    library = definition::holdsLibraryMetadata(connection);
    converted = definition::LibraryConversionDialog::offerConversion(connection, path,
                                                                     *context_.prompter, this);
  });
  if (converted.isEmpty()) return false;
  if (library) {
    openLibraryFile(converted);
    return true;
  }
  bool connected = false;
  runGuarded(context_, [&] {
    core::connectLibraryFile(connection, converted, {});
    connected = true;
  });
  if (connected) enterBareLibrary();
  return true;
}

bool TfrmMain::closeProject() {
  if (!context_.connection->isOpen()) return true;
  if (!context_.prompter->confirm(kPrompt, QStringLiteral("确认要关闭当前项目吗?"))) return false;
  shutLibrary();
  return true;
}

void TfrmMain::actConnectDbExecute() {
  if (!closeProject()) return;
  if (TfrmConnectdb::connectDatabase(context_, TfrmConnectdb::Mode::AnySource, this))
    enterBareLibrary();
}

void TfrmMain::actOpenNetAppExecute() {
  if (!closeProject()) return;
  if (TfrmConnectdb::connectDatabase(context_, TfrmConnectdb::Mode::ServerLibrary, this))
    openConnectedLibrary();
}

void TfrmMain::connectStartupServer() {
  data::Connection& connection = *context_.connection;
  context_.state.jetLibrary = false;
  const QString connecting = QStringLiteral("正在连接Server数据库，请稍等...");
  showWaitPanel(connecting);
  statusBar_->setPanelText(MainStatusBar::Message, connecting);
  bool connected = false;
  {
    ui::WaitCursor wait;
    try {
      connection.close();
      connection.open(core::startupServerConnectionString(*context_.settings));
      connected = true;
    } catch (const data::DataError&) {
      // The connection dialog below lets the user correct the server.
    }
  }
  hideWaitPanel();
  if (!connected)
    connected = TfrmConnectdb::connectDatabase(context_, TfrmConnectdb::Mode::ServerLibrary, this);
  if (connected) openConnectedLibrary();
}

void TfrmMain::openConnectedLibrary() {
  context_.state.bareLibrary = !context_.connection->tableExists(QStringLiteral("usys_system"));
  context_.state.libraryOpen = true;
  if (context_.state.bareLibrary)
    enterBareLibrary();
  else
    reLogin();
}

void TfrmMain::importTables() {
  definition::TfrmImportTable window(*context_.connection, *context_.prompter, this);
  window.setFolder(context_.user.programFolder);
  window.exec();
  if (window.importedAny()) runGuarded(context_, [this] { navigationPanel_->buildTableList(); });
}

void TfrmMain::openListedTable(const QString& table) {
  context_.app = core::CurrentApp{};
  context_.app.title = table;
  context_.app.mainTable = table;
  showWaitPanel(QStringLiteral("正在加入表格信息，请稍等..."));
  runGuarded(context_, [&] {
    opener_->targets().openGrid({table, table, QString()}, GridPlacement::ReuseRecent);
  });
  hideWaitPanel();
}

void TfrmMain::enterBareLibrary() {
  context_.state.bareLibrary = true;
  context_.state.libraryOpen = true;
  runGuarded(context_, [this] { navigationPanel_->buildTableList(); });
  navigationPanel_->showPage(NavigationPanel::Page::TableList);
  showLibraryConnected();
}

}  // namespace qor::shell
