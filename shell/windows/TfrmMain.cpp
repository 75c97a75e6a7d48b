#include "shell/windows/TfrmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "core/library/BarStyleSetting.h"
#include "core/library/ProgramSettings.h"
#include "core/library/RegistryFile.h"
#include "core/library/StartupSelection.h"
#include "definition/windows/TfrmTableDesign.h"
#include "definition/windows/TfrmTemplate.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/settings/LoginSettings.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/Prompter.h"
#include "shell/ClockText.h"
#include "shell/NoticeTimer.h"
#include "shell/OnlineTable.h"
#include "shell/commands/StandardCommands.h"
#include "shell/dispatch/ApplicationOpener.h"
#include "shell/dispatch/DesktopShell.h"
#include "shell/navigation/NavigationPanel.h"
#include "shell/windows/MainStatusBar.h"
#include "shell/windows/MainTrayIcon.h"
#include "shell/windows/NavigationSplitter.h"

namespace qor::shell {

TfrmMain::TfrmMain(core::AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
  setObjectName(QStringLiteral("frmMain"));
  buildWindow();
  context_.user.level = 3;
  context_.user.clockText = clockText(QTime::currentTime());
  context_.state.serverMode = false;
  core::RegistryFile(settings::registryFilePath(context_.user.programFolder))
      .registerFileAssociation(QCoreApplication::applicationFilePath());
  navigationPanel_->hide();
  context_.state.serverMode = context_.arguments.value(0).toLower() == QLatin1String("sqlserver");
  context_.user.userName = settings::readLoginSettings(*context_.settings).userName;
  context_.state.libraryOpen = false;
  updateCommands();
  applyCaption();
  askOnExit_ = core::readProgramSettings(*context_.settings).askOnExit;
  if (context_.arguments.isEmpty())
    statusBar_->setPanelText(MainStatusBar::Message, QStringLiteral("请选择要打开的资源库!"));
  trayIcon_ = MainTrayIcon::createIfAvailable(this, commands_);
}

TfrmMain::~TfrmMain() {
  clockTimer_->stop();
  noticeTimer_->stop();
  if (context_.connection->isOpen() && !context_.user.userName.isEmpty()) {
    try {
      markOffline(context_);
    } catch (const data::DataError&) {
      // The program ends either way; a library that cannot take the row keeps it online.
    }
  }
}

void TfrmMain::buildWindow() {
  resize(1024, 700);
  mdiArea_ = new QMdiArea;
  mdiArea_->setObjectName(QStringLiteral("MdiArea"));
  navigationPanel_ = new NavigationPanel(context_);
  splitter_ = new NavigationSplitter(navigationPanel_, mdiArea_, this);
  splitter_->setSizes({220, width() - 220});
  setCentralWidget(splitter_);
  connect(navigationPanel_, &NavigationPanel::collapseRequested, splitter_,
          &NavigationSplitter::collapsePanel);

  statusBar_ = new MainStatusBar(this);
  setStatusBar(statusBar_);

  waitPanel_ = new QFrame(this);
  waitPanel_->setObjectName(QStringLiteral("Panel_wait"));
  waitPanel_->setFrameShape(QFrame::Panel);
  waitPanel_->setFrameShadow(QFrame::Raised);
  waitPanel_->setAutoFillBackground(true);
  waitCaption_ = new QLabel(QStringLiteral("正在装入资源，请稍等..."), waitPanel_);
  waitCaption_->setObjectName(QStringLiteral("Panel_wait_caption"));
  waitCaption_->setAlignment(Qt::AlignCenter);
  (new QVBoxLayout(waitPanel_))->addWidget(waitCaption_);
  waitPanel_->hide();

  registerStandardCommands(commands_);
  commands_.build(*this);
  applicationMenuBar_ = new QToolBar(this);
  applicationMenuBar_->setObjectName(QStringLiteral("ApplicationMenuBar"));
  applicationMenuBar_->setMovable(false);
  applicationMenuBar_->toggleViewAction()->setVisible(false);
  applicationMenuBar_->addWidget(navigationPanel_->applicationMenu());
  insertToolBar(commands_.toolBar(), applicationMenuBar_);
  insertToolBarBreak(commands_.toolBar());
  applicationMenuBar_->hide();
  navigationPanel_->setFixedMenus(menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile")),
                                  menuBar()->findChild<QMenu*>(QStringLiteral("mnuHelp")));
  connect(navigationPanel_, &NavigationPanel::applicationMenuPlaced, this,
          &TfrmMain::placeApplicationMenu);
  connectCommands();
  connect(mdiArea_, &QMdiArea::subWindowActivated, commandFollower_.get(),
          [this] { updateCommands(); });

  clockTimer_ = new QTimer(this);
  clockTimer_->setObjectName(QStringLiteral("Timer1"));
  clockTimer_->setInterval(1);
  connect(clockTimer_, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
  noticeTimer_ = new NoticeTimer(*context_.settings, this);
  opener_ = new ApplicationOpener(context_, *this, std::make_unique<SystemDesktopShell>(), this);
  connect(navigationPanel_, &NavigationPanel::entryChosen, opener_, &ApplicationOpener::open);
  connect(navigationPanel_, &NavigationPanel::tableChosen, this, &TfrmMain::openListedTable);
  plugApplicationTargets();
}

void TfrmMain::connectCommands() {
  const auto on = [this](const char* name, auto handler) {
    connect(commands_.action(QString::fromLatin1(name)), &QAction::triggered, this, handler);
  };
  on("actOpen", &TfrmMain::actOpenExecute);
  on("actClose", &TfrmMain::closeLibrary);
  on("actConnectDb", &TfrmMain::actConnectDbExecute);
  on("actOpenNetApp", &TfrmMain::actOpenNetAppExecute);
  on("actReLogin", &TfrmMain::reLogin);
  on("actLock", &TfrmMain::lockApplication);
  on("actChangePassword", &TfrmMain::changePassword);
  on("actDictionary", [this] { opener_->openByTitle(QStringLiteral("数据字典"), QString()); });
  on("actRelation", &TfrmMain::openRecentGridRelations);
  on("actNewTable", [this] { definition::designNewTable(context_, this); });
  on("actTemplates", [this] { definition::showTemplateDefinition(context_, {}, this); });
  on("actExit", &QWidget::close);
  on("actHideMain", &QWidget::hide);
  on("actShowMain", [this] {
    showNormal();
    activateWindow();
  });
  on("actImportTable", &TfrmMain::importTables);
}

void TfrmMain::updateCommands() {
  commandState_.grid = recentGridActivity();
  commands_.apply(commandState_);
}

QWidget* TfrmMain::navigationPanel() const { return navigationPanel_; }

void TfrmMain::applyCaption() {
  const core::ProgramSettings program = core::readProgramSettings(*context_.settings);
  setWindowTitle(program.appTitle);
  context_.applicationTitle = program.appTitle;
  navigationPanel_->setWindowTitle(program.infoPlat);
}

bool TfrmMain::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // The hint of the command under the mouse, or "就绪" when there is none.
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    statusBar_->setPanelText(MainStatusBar::Message, tip.isEmpty() ? QStringLiteral("就绪") : tip);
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
  clockTimer_->stop();
  if (!startOpenDone_) {
    // Only the first activation opens the start-up library: after "关闭" or a cancelled
    // login the user chooses the next library himself.
    startOpenDone_ = true;
    openAtStart();
  }
  showDateAndTime();
  remindAfterOpening();
  activating_ = false;
}

void TfrmMain::openAtStart() {
  if (core::readProgramSettings(*context_.settings).startOpen) openStartupLibrary();
}

void TfrmMain::openStartupLibrary() {
  if (context_.state.serverMode) {
    connectStartupServer();
    return;
  }
  const core::StartupSelection selection =
      core::selectStartupLibrary(context_.arguments, core::libraryFilesIn(QDir::currentPath()));
  if (selection.kind == core::StartupSelection::Kind::LibraryFile)
    openLibraryFile(selection.libraryPath);
}

void TfrmMain::Timer1Timer() {
  if (clockTimer_->interval() != 1000) clockTimer_->setInterval(1000);
  context_.user.clockText = clockText(QTime::currentTime());
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  statusBar_->setPanelText(MainStatusBar::ActiveWindow, active ? active->windowTitle() : QString());
  showDateAndTime();
}

void TfrmMain::showDateAndTime() {
  const QDateTime now = QDateTime::currentDateTime();
  statusBar_->setPanelText(MainStatusBar::DateTime, statusDateTimeText(now));
  statusBar_->setPanelText(MainStatusBar::Weekday, statusWeekdayText(now.date()));
}

void TfrmMain::setUserPanel() {
  statusBar_->setPanelText(MainStatusBar::User,
                           QStringLiteral("        ") + context_.user.userName);
}

void TfrmMain::showWaitPanel(const QString& text) {
  waitCaption_->setText(text);
  waitPanel_->adjustSize();
  waitPanel_->resize(waitPanel_->width() + 60, waitPanel_->height() + 30);
  waitPanel_->move((width() - waitPanel_->width()) / 2, (height() - waitPanel_->height()) / 2);
  waitPanel_->show();
  waitPanel_->raise();
  waitPanel_->repaint();
}

void TfrmMain::hideWaitPanel() { waitPanel_->hide(); }

void TfrmMain::closeEvent(QCloseEvent* event) {
  if (askOnExit_ && !context_.prompter->confirm(QStringLiteral("系统提示"),
                                                QStringLiteral("是否确定退出应用?"))) {
    event->ignore();
    return;
  }
  trayIcon_.reset();
  core::writeBarStyle(*context_.settings, navigationPanel_->checkedBarStyle());
  event->accept();
}

void TfrmMain::placeApplicationMenu(ApplicationMenu::Placement placement) {
  const bool formMenu = placement == ApplicationMenu::Placement::FormMenu;
  applicationMenuBar_->setVisible(formMenu);
  menuBar()->setVisible(!formMenu);
}

}  // namespace qor::shell
