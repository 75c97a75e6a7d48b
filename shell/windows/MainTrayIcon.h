#pragma once

#include <memory>

class QMainWindow;
class QMenu;
class QSystemTrayIcon;

namespace qor::shell {

class MainCommands;

// The notification-area icon of the main window ("通用管理平台"): a double click shows the
// window, the context menu hides, shows or ends the program. Removed with the object.
class MainTrayIcon {
 public:
  // No icon where the desktop has no notification area.
  static std::unique_ptr<MainTrayIcon> createIfAvailable(QMainWindow* window,
                                                         const MainCommands& commands);
  ~MainTrayIcon();

 private:
  MainTrayIcon(QMainWindow* window, const MainCommands& commands);

  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace qor::shell
