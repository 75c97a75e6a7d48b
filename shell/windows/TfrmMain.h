#pragma once

#include <QMainWindow>
#include <memory>

#include "shell/commands/MainCommands.h"
#include "shell/dispatch/MainWindowControls.h"
#include "shell/navigation/ApplicationMenu.h"

class QFrame;
class QLabel;
class QMdiArea;
class QTimer;
class QToolBar;

namespace qor::core {
struct AppContext;
}

namespace qor::shell {

class ApplicationOpener;
class MainStatusBar;
class MainTrayIcon;
class NavigationPanel;
class NavigationSplitter;
class NoticeTimer;

// The main window: the MDI frame of the application windows, the navigation panel, the
// command menus and the status bar; it carries the program from "no library" through
// login to "logged in" and back.
class TfrmMain : public QMainWindow, private MainWindowControls {
  Q_OBJECT
 public:
  explicit TfrmMain(core::AppContext& context, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // The registered commands; their actions carry the object names tests find them by.
  const MainCommands& commands() const { return commands_; }
  QAction* action(const QString& objectName) const { return commands_.action(objectName); }
  MainStatusBar* statusPanels() const { return statusBar_; }
  QMdiArea* mdiArea() const { return mdiArea_; }
  // The navigation panel; its entryChosen signal carries every click that should open
  // something.
  NavigationPanel* navigation() const { return navigationPanel_; }
  // The same panel as a widget, for showing and hiding it.
  QWidget* navigationPanel() const;
  NavigationSplitter* splitter() const { return splitter_; }
  NoticeTimer* noticeTimer() const { return noticeTimer_; }
  QTimer* clockTimer() const { return clockTimer_; }
  // Opens applications by title and what the navigation views hand on (its open slot).
  ApplicationOpener* opener() const { return opener_; }

 signals:
  // A failed or cancelled login asked the program to end (UserCancel).
  void programEndRequested();

 public slots:
  // Runs when the window is activated while no library is open: opens the library the
  // command line or the working folder selects (once per program run).
  void FormActivate();
  // Opens a ".qor" library and logs a user in; failures are reported, never thrown.
  void openLibraryFile(const QString& path);
  // "重新登录": logs the current user out and shows the login dialog. True when a user
  // logged in.
  bool reLogin();
  // "关闭": asks, then closes the library. True when closed.
  bool closeLibrary();
  void lockApplication();
  void changePassword();
  // Shows the application menu (MainMenu1) in place of the command menu bar, or the
  // command menu bar alone.
  void placeApplicationMenu(qor::shell::ApplicationMenu::Placement placement);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void actOpenExecute();
  void actConnectDbExecute();
  void actOpenNetAppExecute();
  // "导入数据表": the table import window, then the table list again.
  void importTables();
  // A click on a table of the table list: the table in the grid window opened last, or in
  // a new one.
  void openListedTable(const QString& table);
  void Timer1Timer();
  // Sets every command's enabling from the window's state: the library part kept by
  // opening and closing, the grid part read from the grid window opened last.
  void updateCommands();

 private:
  void buildWindow();
  void connectCommands();
  // Follows the grid window opened last (its edit mode, its loading, its end) so the
  // commands follow it too.
  void watchRecentGrid();
  GridActivity recentGridActivity() const;
  void applyCaption();
  void openAtStart();
  void connectStartupServer();
  bool runReLogin();
  void loggedIn();
  void enterBareLibrary();
  // Offers to convert the Access file just connected (by "打开", or opened as a library)
  // into a library file; true when the converted file was opened in its place, false
  // for any other source.
  bool openConvertedAccessFile(const QString& path);
  bool closeProject();
  void shutLibrary();
  void openConnectedLibrary();
  void showLibraryConnected();
  void showWaitPanel(const QString& text) override;
  void hideWaitPanel() override;
  // What the dispatch asks of the main window (TfrmMainDispatch.cpp).
  void setStatusText(StatusPanel panel, const QString& text) override;
  bool showChildWindow(const QString& caption) override;
  void openStartupLibrary() override;
  void runCommand(ShellCommand command) override;
  void applySkin(int skin) override;
  // Plugs the windows of the subsystems below the shell into the dispatch.
  void plugApplicationTargets();
  // Plugs in the notices, reminders, weekly plan and phone look-up (TfrmMainCollab.cpp).
  void plugCollaboration();
  // The reminder window once a library or data source is open, as the settings ask.
  void remindAfterOpening();
  // "信息查看(&V)...": the unread notices, or a message that there are none.
  void showUnreadNotices();
  // "主子表": the relation window of the application in the grid window opened last.
  void openRecentGridRelations();
  void showDateAndTime();
  void setUserPanel();

  core::AppContext& context_;
  MainCommands commands_;
  MainCommandState commandState_;
  QMdiArea* mdiArea_ = nullptr;
  NavigationPanel* navigationPanel_ = nullptr;
  NavigationSplitter* splitter_ = nullptr;
  QToolBar* applicationMenuBar_ = nullptr;  // holds MainMenu1 while it is the window's menu
  MainStatusBar* statusBar_ = nullptr;
  QFrame* waitPanel_ = nullptr;
  QLabel* waitCaption_ = nullptr;
  QTimer* clockTimer_ = nullptr;
  NoticeTimer* noticeTimer_ = nullptr;
  std::unique_ptr<MainTrayIcon> trayIcon_;
  ApplicationOpener* opener_ = nullptr;
  bool askOnExit_ = true;
  bool startOpenDone_ = false;
  bool activating_ = false;
  // Receives what makes the commands change (the MDI area, the grid window opened last);
  // gone before the registry, so nothing reaches a half-destroyed window.
  std::unique_ptr<QObject> commandFollower_ = std::make_unique<QObject>();
};

}  // namespace qor::shell
