// The main window as the dispatch sees it: status panels, child windows and the built-in
// commands it runs by title.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "core/library/AppContext.h"
#include "definition/windows/TfrmCode.h"
#include "definition/windows/TfrmCode1.h"
#include "definition/windows/TfrmDict.h"
#include "definition/windows/TfrmRelation.h"
#include "forms/windows/GridDataForms.h"
#include "forms/windows/OpenDataForm.h"
#include "grid/windows/GridWindows.h"
#include "grid/windows/RecentGridWindow.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Skins.h"
#include "shell/ActivityLog.h"
#include "shell/NoticeTimer.h"
#include "shell/dispatch/ApplicationOpener.h"
#include "shell/dispatch/ApplicationRow.h"
#include "shell/navigation/NavigationPanel.h"
#include "shell/windows/MainStatusBar.h"
#include "shell/windows/TfrmMain.h"
#include "users/windows/TfrmUserManger.h"

namespace qor::shell {

void TfrmMain::plugApplicationTargets() {
  grid::GridHost gridHost;
  gridHost.mainWindow = this;
  gridHost.mdiArea = mdiArea_;
  gridHost.showRecordCounter = [this](const QString& text) {
    setStatusText(StatusPanel::Application, text);
  };
  gridHost.applySkin = [this](int skin) { applySkin(skin); };
  opener_->targets().setGridWindows(
      {[this, gridHost](const WindowRequest& request, GridPlacement placement) {
         grid::openGridWindow(context_, gridHost, request.mainTable, request.title,
                              request.baseFilter,
                              placement == GridPlacement::ReuseRecent ? grid::GridReuse::ReuseRecent
                                                                      : grid::GridReuse::OpenNew);
         watchRecentGrid();
       },
       [] { return grid::recentGridTitle(); }});
  forms::plugDataFormsIntoGrids();
  opener_->targets().setDataForm([this](const WindowRequest& request) {
    forms::openDataForm(context_, request.mainTable, request.title, nullptr, QString(),
                        request.baseFilter);
  });
  opener_->targets().setModule(QStringLiteral("数据字典"), [this] {
    definition::showDictionaryEditor(
        context_,
        [this](const QString& kind, const QString& object) { writeLog(context_, kind, object); },
        this);
  });
  opener_->targets().setValueListEditor([this](const QString& title) {
    definition::showValueListEditor(*context_.connection, *context_.prompter, title, this);
  });
  opener_->targets().setCodeTableEditor([this](const QString& title) {
    definition::showCodeTableEditor(*context_.connection, *context_.prompter, title, this);
  });
  opener_->targets().setModule(QStringLiteral("用户管理"), [this] {
    users::showUserManagement(*context_.connection, context_.user.userName, *context_.prompter,
                              this);
  });
  plugCollaboration();
}

void TfrmMain::watchRecentGrid() {
  QObject* follower = commandFollower_.get();
  const auto follow = [this, follower](const auto* sender, auto signal) {
    disconnect(sender, signal, follower, nullptr);
    connect(sender, signal, follower, [this] { updateCommands(); });
  };
  if (grid::TfrmDBGrid* window = grid::recentGridWindow()) {
    follow(static_cast<QObject*>(window), &QObject::destroyed);
    // The grid window's "编辑" command carries its edit mode in its check mark.
    if (auto* editMode = window->findChild<QAction*>(QStringLiteral("EditMode")))
      follow(editMode, &QAction::toggled);
    // Showing another application in the window gives it new records to follow.
    if (data::Recordset* records = window->records()) {
      follow(records, &data::Recordset::loadFinished);
      follow(records, &data::Recordset::loadFailed);
    }
  }
  updateCommands();
}

GridActivity TfrmMain::recentGridActivity() const {
  const grid::TfrmDBGrid* window = grid::recentGridWindow();
  if (!window) return GridActivity::None;
  if (window->records() && window->records()->isLoading()) return GridActivity::Loading;
  const auto* editMode = window->findChild<QAction*>(QStringLiteral("EditMode"));
  return editMode && editMode->isChecked() ? GridActivity::Editing : GridActivity::Browsing;
}

void TfrmMain::openRecentGridRelations() {
  const QString title = opener_->targets().recentGridTitle();
  if (title.isEmpty()) return;  // grid commands do nothing without a grid window
  std::optional<ApplicationRow> row;
  if (!ui::runCommand(*context_.prompter, title,
                      [&] { row = findApplication(*context_.connection, title); }) ||
      !row)
    return;
  definition::showRelationEditor(*context_.connection, *context_.prompter,
                                 {title, row->id, context_.user.programFolder}, this);
}

void TfrmMain::setStatusText(StatusPanel panel, const QString& text) {
  statusBar_->setPanelText(
      panel == StatusPanel::Message ? MainStatusBar::Message : MainStatusBar::ActiveWindow, text);
}

bool TfrmMain::showChildWindow(const QString& caption) {
  for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
    if (child->windowTitle() != caption) continue;
    child->showNormal();
    mdiArea_->setActiveSubWindow(child);
    return true;
  }
  return false;
}

void TfrmMain::runCommand(ShellCommand command) {
  switch (command) {
    case ShellCommand::ToggleApplicationMenu:
      placeApplicationMenu(applicationMenuBar_->isHidden() ? ApplicationMenu::Placement::FormMenu
                                                           : ApplicationMenu::Placement::Hidden);
      break;
    case ShellCommand::ToggleNavigationPanel:
      navigationPanel_->setVisible(navigationPanel_->isHidden());
      break;
    case ShellCommand::Exit:
      close();
      break;
    case ShellCommand::ChangePassword:
      changePassword();
      break;
    case ShellCommand::ReLogin:
      reLogin();
      break;
    case ShellCommand::Lock:
      lockApplication();
      break;
    case ShellCommand::PollNotices:
      noticeTimer_->start();
      break;
  }
}

void TfrmMain::applySkin(int skin) { qApp->setStyleSheet(ui::skinStyleSheet(skin)); }

}  // namespace qor::shell
