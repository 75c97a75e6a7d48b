#include "shell/commands/StandardCommands.h"

#include "shell/commands/MainCommands.h"

namespace qor::shell {

namespace {

const QString kFile = QStringLiteral("mnuFile");
const QString kSystem = QStringLiteral("mnuSystem");
const QString kWindow = QStringLiteral("mnuWindow");

bool nothingOpen(const MainCommandState& state) { return state.library == LibraryAccess::None; }
bool somethingOpen(const MainCommandState& state) { return state.library != LibraryAccess::None; }
bool libraryOpen(const MainCommandState& state) { return state.libraryOpen(); }
bool systemUser(const MainCommandState& state) { return state.systemUser(); }

// Tables go into the open source, which must take them (not a read-only file, nor a source
// of another program); in a library only system users make them.
bool takesUsersTables(const MainCommandState& state) {
  return somethingOpen(state) && state.takesNewTables &&
         (state.library == LibraryAccess::DataSource || state.userLevel == 0);
}

void registerFileCommands(MainCommands& commands) {
  commands.addMenu(kFile, QStringLiteral("文件(&F)"));
  commands.add({.objectName = QStringLiteral("actOpen"),
                .caption = QStringLiteral("打开"),
                .hint = QStringLiteral("打开资源库或数据文件"),
                .icon = QStyle::SP_DialogOpenButton,
                .menu = kFile,
                .menuPlace = {0, 0},
                .toolBarPlace = CommandPlace{0, 0},
                .enabledWhen = nothingOpen});
  commands.add({.objectName = QStringLiteral("actClose"),
                .caption = QStringLiteral("关闭"),
                .hint = QStringLiteral("关闭当前资源库"),
                .icon = QStyle::SP_DialogCloseButton,
                .menu = kFile,
                .menuPlace = {0, 1},
                .toolBarPlace = CommandPlace{0, 1},
                .enabledWhen = somethingOpen});
  // Shown, but libraries are made through "打开" in this system.
  commands.add({.objectName = QStringLiteral("actNewLibrary"),
                .caption = QStringLiteral("新建资源库"),
                .hint = QStringLiteral("建立新的资源库文件"),
                .menu = kFile,
                .menuPlace = {1, 0},
                .enabledWhen = [](const MainCommandState&) { return false; }});
  commands.add({.objectName = QStringLiteral("actConnectDb"),
                .caption = QStringLiteral("连接数据库..."),
                .hint = QStringLiteral("连接数据库或其他数据源"),
                .menu = kFile,
                .menuPlace = {1, 1}});
  commands.add({.objectName = QStringLiteral("actOpenNetApp"),
                .caption = QStringLiteral("打开或建立网络应用..."),
                .hint = QStringLiteral("打开或建立服务器上的资源库"),
                .menu = kFile,
                .menuPlace = {1, 2}});
  commands.add({.objectName = QStringLiteral("actImportTable"),
                .caption = QStringLiteral("导入数据表"),
                .hint = QStringLiteral("把其他数据文件中的表导入资源库"),
                .menu = kFile,
                .menuPlace = {2, 0},
                .enabledWhen = takesUsersTables});
  commands.add({.objectName = QStringLiteral("actExit"),
                .caption = QStringLiteral("退出"),
                .hint = QStringLiteral("退出系统"),
                .shortcut = QKeySequence(QStringLiteral("Ctrl+Alt+X")),
                .menu = kFile,
                .menuPlace = {3, 0},
                .toolBarPlace = CommandPlace{1, 0}});
}

void registerSystemCommands(MainCommands& commands) {
  commands.addMenu(kSystem, QStringLiteral("系统(&S)"));
  commands.add({.objectName = QStringLiteral("actReLogin"),
                .caption = QStringLiteral("重新登录"),
                .hint = QStringLiteral("以其他用户身份登录"),
                .menu = kSystem,
                .menuPlace = {0, 0},
                .enabledWhen = libraryOpen});
  commands.add({.objectName = QStringLiteral("actLock"),
                .caption = QStringLiteral("锁定应用(&L)..."),
                .hint = QStringLiteral("锁定应用，只能由当前用户解除"),
                .shortcut = QKeySequence(QStringLiteral("Ctrl+Alt+L")),
                .menu = kSystem,
                .menuPlace = {0, 1},
                .enabledWhen = libraryOpen});
  commands.add({.objectName = QStringLiteral("actChangePassword"),
                .caption = QStringLiteral("更改密码(&C)..."),
                .hint = QStringLiteral("更改当前用户的密码"),
                .menu = kSystem,
                .menuPlace = {0, 2},
                .enabledWhen = libraryOpen});
  commands.add({.objectName = QStringLiteral("actDictionary"),
                .caption = QStringLiteral("数据字典(&D)..."),
                .hint = QStringLiteral("描述各应用的字段"),
                .menu = kSystem,
                .menuPlace = {1, 0},
                .enabledWhen = systemUser});
  commands.add({.objectName = QStringLiteral("actTemplates"),
                .caption = QStringLiteral("模板定义(&M)..."),
                .hint = QStringLiteral("定义各应用的Word模板和Excel模板"),
                .menu = kSystem,
                .menuPlace = {1, 3},
                .enabledWhen = systemUser});
  // For the grid window opened last; only system users see it.
  commands.add({.objectName = QStringLiteral("actRelation"),
                .caption = QStringLiteral("主子表"),
                .hint = QStringLiteral("定义当前表格应用的子表"),
                .menu = kSystem,
                .menuPlace = {1, 1},
                .enabledWhen = libraryOpen,
                .visibleWhen = systemUser});
  commands.add({.objectName = QStringLiteral("actNewTable"),
                .caption = QStringLiteral("新建数据表..."),
                .hint = QStringLiteral("在资源库中建立新的数据表"),
                .menu = kSystem,
                .menuPlace = {1, 2},
                .enabledWhen = [](const MainCommandState& state) {
                  return state.systemUser() && state.takesNewTables;
                }});
  commands.add({.objectName = QStringLiteral("actPublishNotice"),
                .caption = QStringLiteral("信息发布(&P)..."),
                .hint = QStringLiteral("向全部或选定的用户发布信息"),
                .menu = kSystem,
                .menuPlace = {2, 0},
                .enabledWhen = libraryOpen});
  commands.add({.objectName = QStringLiteral("actViewNotices"),
                .caption = QStringLiteral("信息查看(&V)..."),
                .hint = QStringLiteral("查看尚未阅读的信息"),
                .menu = kSystem,
                .menuPlace = {2, 1},
                .enabledWhen = libraryOpen});
  commands.add({.objectName = QStringLiteral("actNoticeHistory"),
                .caption = QStringLiteral("历史信息(&H)..."),
                .hint = QStringLiteral("查看收到过的全部信息"),
                .menu = kSystem,
                .menuPlace = {2, 2},
                .enabledWhen = libraryOpen});
}

void registerWindowCommands(MainCommands& commands) {
  commands.addMenu(kWindow, QStringLiteral("窗口(&W)"));
  commands.add({.objectName = QStringLiteral("actHideMain"),
                .caption = QStringLiteral("隐藏主窗口(&H)"),
                .menu = kWindow,
                .menuPlace = {0, 0}});
  commands.add({.objectName = QStringLiteral("actShowMain"),
                .caption = QStringLiteral("显示主窗口(&D)"),
                .menu = kWindow,
                .menuPlace = {0, 1}});
}

}  // namespace

void registerStandardCommands(MainCommands& commands) {
  registerFileCommands(commands);
  registerSystemCommands(commands);
  registerWindowCommands(commands);
}

}  // namespace qor::shell
