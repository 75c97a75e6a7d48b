#pragma once

#include <QString>

namespace qor::shell {

// The built-in commands the dispatch runs in the main window by title.
enum class ShellCommand {
  ToggleApplicationMenu,  // "MenuItem"
  ToggleNavigationPanel,  // "Treeview"
  Exit,                   // "退出应用"
  ChangePassword,         // "更改口令"
  ReLogin,                // "重新登录"
  Lock,                   // "锁定应用"
  PollNotices,            // after "信息发布": look for new notices within a second
};

// What the dispatch asks of the main window while it opens an application.
class MainWindowControls {
 public:
  enum class StatusPanel { Message, Application };  // status panels 1 and 3

  virtual ~MainWindowControls() = default;

  virtual void showWaitPanel(const QString& text) = 0;
  virtual void hideWaitPanel() = 0;
  virtual void setStatusText(StatusPanel panel, const QString& text) = 0;
  // Brings the child window of that caption to the front; false when none is open.
  virtual bool showChildWindow(const QString& caption) = 0;
  // Without a connection: the start-up server (and re-login) in server mode, otherwise the
  // library of the command line or of the working folder.
  virtual void openStartupLibrary() = 0;
  virtual void runCommand(ShellCommand command) = 0;
  // Shows the numbered skin (already stored in the settings file).
  virtual void applySkin(int skin) = 0;
};

}  // namespace qor::shell
