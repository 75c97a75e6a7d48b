#pragma once

class QAction;
class QMainWindow;
class QToolBar;

namespace qor::shell {

enum class LibraryState { Closed, Open };
// Whether the logged-in user is a system user (level 0), for whom some commands are kept.
enum class UserRank { Other, System };

// The main window's named commands (each a QAction with the object name used by tests
// and the other windows) and the menus and toolbar that show them.
struct MainActions {
  QAction* actOpen = nullptr;            // "打开"
  QAction* actClose = nullptr;           // "关闭"
  QAction* actNewLibrary = nullptr;      // "新建资源库", shown but always disabled
  QAction* actConnectDb = nullptr;       // "连接数据库..."
  QAction* actOpenNetApp = nullptr;      // "打开或建立网络应用..."
  QAction* actReLogin = nullptr;         // "重新登录"
  QAction* actLock = nullptr;            // "锁定应用(&L)..."
  QAction* actChangePassword = nullptr;  // "更改密码(&C)..."
  QAction* actDictionary = nullptr;      // "数据字典(&D)..."
  QAction* actRelation = nullptr;        // "主子表", for the grid window opened last
  QAction* actNewTable = nullptr;        // "新建数据表...", for system users
  QAction* actExit = nullptr;            // "退出"
  QAction* actHideMain = nullptr;        // "隐藏主窗口(&H)"
  QAction* actShowMain = nullptr;        // "显示主窗口(&D)"
  QAction* actImportTable = nullptr;     // "导入数据表"
  QToolBar* standardToolBar = nullptr;

  // Creates the actions in the window and lays out the menu bar and toolbar.
  void create(QMainWindow* window);
  // Enables the commands that need an open library (and a logged-in user); the dictionary
  // editor is for system users only, and only they see "主子表".
  // The table designer needs a library that takes new tables and a user who may make them.
  void setLibraryState(LibraryState state, UserRank rank = UserRank::Other, bool makesTables = false);
};

}  // namespace qor::shell
