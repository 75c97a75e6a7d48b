#include "shell/windows/TfrmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusTipEvent>
#include <QTimer>

#include "core/library/AppContext.h"
#include "core/library/ProgramFolder.h"
#include "core/library/RegistryFile.h"
#include "core/library/StartupSelection.h"
#include "platform/data/Connection.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/Prompter.h"
#include "shell/ClockText.h"
#include "shell/windows/MainStatusBar.h"
#include "shell/windows/MainTrayIcon.h"
#include "shell/NoticeTimer.h"
#include "shell/OnlineTable.h"

namespace qor::shell {

namespace {
const QString kQor2000 = QStringLiteral("qor2000");
}

TfrmMain::TfrmMain(core::AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
  setObjectName(QStringLiteral("frmMain"));
  buildWindow();
  actions_.actNewLibrary->setEnabled(false);
  context_.user.level = 3;
  context_.user.clockText = clockText(QTime::currentTime());
  context_.state.serverMode = false;
  core::RegistryFile(core::registryFilePath(context_.user.programFolder))
      .registerFileAssociation(QCoreApplication::applicationFilePath());
  setNavigationVisible(false);
  actions_.setLibraryState(false);
  actions_.actClose->setEnabled(false);
  context_.state.serverMode =
      context_.arguments.value(0).toLower() == QLatin1String("sqlserver");
  context_.user.userName = context_.settings->readString(
      QStringLiteral("Login"), QStringLiteral("UserName"), QStringLiteral("系统管理员"));
  context_.state.libraryOpen = false;
  actions_.actConnectDb->setEnabled(true);
  actions_.actOpenNetApp->setEnabled(true);
  applyCaption();
  askOnExit_ = context_.settings->readBool(kQor2000, QStringLiteral("Exit"), true);
  if (context_.arguments.isEmpty())
    StatusBar1->setPanelText(MainStatusBar::Message, QStringLiteral("请选择要打开的资源库!"));
  trayIcon_ = MainTrayIcon::createIfAvailable(this, actions_);
}

TfrmMain::~TfrmMain() {
  Timer1->stop();
  noticeTimer_->stop();
  if (context_.connection->isOpen() && !context_.user.userName.isEmpty()) {
    try {
      markOffline(context_);
    } catch (...) {
      // The program ends either way; a library that cannot take the row keeps it online.
    }
  }
}

void TfrmMain::buildWindow() {
  resize(1024, 700);
  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName(QStringLiteral("MdiArea"));
  setCentralWidget(MdiArea);

  NavigationPanel = new QDockWidget(this);
  NavigationPanel->setObjectName(QStringLiteral("NavigationPanel"));
  NavigationPanel->setFeatures(QDockWidget::NoDockWidgetFeatures);
  auto* frame = new QWidget(NavigationPanel);
  frame->setObjectName(QStringLiteral("NavigationFrame"));
  NavigationPanel->setWidget(frame);
  addDockWidget(Qt::LeftDockWidgetArea, NavigationPanel);
  resizeDocks({NavigationPanel}, {220}, Qt::Horizontal);

  StatusBar1 = new MainStatusBar(this);
  setStatusBar(StatusBar1);

  WaitPanel = new QLabel(this);
  WaitPanel->setObjectName(QStringLiteral("WaitPanel"));
  WaitPanel->setFrameShape(QFrame::Panel);
  WaitPanel->setFrameShadow(QFrame::Raised);
  WaitPanel->setAlignment(Qt::AlignCenter);
  WaitPanel->setAutoFillBackground(true);
  WaitPanel->hide();

  actions_.create(this);
  connect(actions_.actOpen, &QAction::triggered, this, &TfrmMain::actOpenExecute);
  connect(actions_.actClose, &QAction::triggered, this, &TfrmMain::closeLibrary);
  connect(actions_.actConnectDb, &QAction::triggered, this, &TfrmMain::actConnectDbExecute);
  connect(actions_.actOpenNetApp, &QAction::triggered, this, &TfrmMain::actOpenNetAppExecute);
  connect(actions_.actReLogin, &QAction::triggered, this, &TfrmMain::reLogin);
  connect(actions_.actLock, &QAction::triggered, this, &TfrmMain::lockApplication);
  connect(actions_.actChangePassword, &QAction::triggered, this, &TfrmMain::changePassword);
  connect(actions_.actExit, &QAction::triggered, this, &QWidget::close);
  connect(actions_.actHideMain, &QAction::triggered, this, &QWidget::hide);
  connect(actions_.actShowMain, &QAction::triggered, this, [this] {
    showNormal();
    activateWindow();
  });

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1);
  connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
  noticeTimer_ = new NoticeTimer(*context_.settings, this);
}

void TfrmMain::applyCaption() {
  QString caption = context_.settings->readString(kQor2000, QStringLiteral("AppTitle"),
                                                  core::kDefaultAppTitle);
  if (caption.isEmpty()) caption = core::kDefaultAppTitle;
  setWindowTitle(caption);
  context_.applicationTitle = caption;
  NavigationPanel->setWindowTitle(
      context_.settings->readString(kQor2000, QStringLiteral("InfoPlat"), QStringLiteral("资源中心")));
}

bool TfrmMain::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // The hint of the command under the mouse, or "就绪" when there is none.
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    StatusBar1->setPanelText(MainStatusBar::Message, tip.isEmpty() ? QStringLiteral("就绪") : tip);
    return true;
  }
  if (event->type() == QEvent::WindowActivate && !context_.state.libraryOpen && !activating_)
    QTimer::singleShot(0, this, &TfrmMain::FormActivate);
  return QMainWindow::event(event);
}

void TfrmMain::FormActivate() {
  if (context_.state.libraryOpen || activating_) return;
  activating_ = true;
  context_.user.level = 3;
  Timer1->stop();
  if (!startOpenDone_) {
    // Only the first activation opens the start-up library: after "关闭" or a cancelled
    // login the user chooses the next library himself.
    startOpenDone_ = true;
    openAtStart();
  }
  showDateAndTime();
  activating_ = false;
}

void TfrmMain::openAtStart() {
  if (!context_.settings->readBool(kQor2000, QStringLiteral("StartOpen"), true)) return;
  if (context_.state.serverMode) {
    connectStartupServer();
    return;
  }
  const core::StartupSelection selection = core::selectStartupLibrary(
      context_.arguments, core::libraryFilesIn(QDir::currentPath()));
  if (selection.kind == core::StartupSelection::Kind::LibraryFile)
    openLibraryFile(selection.libraryPath);
}

void TfrmMain::Timer1Timer() {
  if (Timer1->interval() != 1000) Timer1->setInterval(1000);
  context_.user.clockText = clockText(QTime::currentTime());
  QMdiSubWindow* active = MdiArea->activeSubWindow();
  StatusBar1->setPanelText(MainStatusBar::ActiveWindow, active ? active->windowTitle() : QString());
  showDateAndTime();
}

void TfrmMain::showDateAndTime() {
  const QDateTime now = QDateTime::currentDateTime();
  StatusBar1->setPanelText(MainStatusBar::DateTime, statusDateTimeText(now));
  StatusBar1->setPanelText(MainStatusBar::Weekday, statusWeekdayText(now.date()));
}

void TfrmMain::setUserPanel() {
  StatusBar1->setPanelText(MainStatusBar::User, QStringLiteral("        ") + context_.user.userName);
}

void TfrmMain::setNavigationVisible(bool visible) { NavigationPanel->setVisible(visible); }

void TfrmMain::showWaitPanel(const QString& text) {
  WaitPanel->setText(text);
  WaitPanel->adjustSize();
  WaitPanel->resize(WaitPanel->width() + 60, WaitPanel->height() + 30);
  WaitPanel->move((width() - WaitPanel->width()) / 2, (height() - WaitPanel->height()) / 2);
  WaitPanel->show();
  WaitPanel->raise();
  WaitPanel->repaint();
}

void TfrmMain::hideWaitPanel() { WaitPanel->hide(); }

void TfrmMain::closeEvent(QCloseEvent* event) {
  if (askOnExit_ &&
      !context_.prompter->confirm(QStringLiteral("系统提示"), QStringLiteral("是否确定退出应用?"))) {
    event->ignore();
    return;
  }
  trayIcon_.reset();
  event->accept();
}

}  // namespace qor::shell
