#include "shell/windows/MainActions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace qor::shell {

namespace {

QAction* makeAction(QMainWindow* window, const char* name, const QString& caption,
                    const QString& hint = {}) {
  auto* action = new QAction(caption, window);
  action->setObjectName(QString::fromLatin1(name));
  action->setStatusTip(hint);
  return action;
}

}  // namespace

void MainActions::create(QMainWindow* window) {
  QStyle* style = window->style();
  actOpen = makeAction(window, "actOpen", QStringLiteral("打开"),
                       QStringLiteral("打开资源库或数据文件"));
  actOpen->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
  actClose = makeAction(window, "actClose", QStringLiteral("关闭"),
                        QStringLiteral("关闭当前资源库"));
  actClose->setIcon(style->standardIcon(QStyle::SP_DialogCloseButton));
  actNewLibrary = makeAction(window, "actNewLibrary", QStringLiteral("新建资源库"),
                             QStringLiteral("建立新的资源库文件"));
  actConnectDb = makeAction(window, "actConnectDb", QStringLiteral("连接数据库..."),
                            QStringLiteral("连接数据库或其他数据源"));
  actOpenNetApp = makeAction(window, "actOpenNetApp", QStringLiteral("打开或建立网络应用..."),
                             QStringLiteral("打开或建立服务器上的资源库"));
  actReLogin = makeAction(window, "actReLogin", QStringLiteral("重新登录"),
                          QStringLiteral("以其他用户身份登录"));
  actLock = makeAction(window, "actLock", QStringLiteral("锁定应用(&L)..."),
                       QStringLiteral("锁定应用，只能由当前用户解除"));
  actLock->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+L")));
  actChangePassword = makeAction(window, "actChangePassword", QStringLiteral("更改密码(&C)..."),
                                 QStringLiteral("更改当前用户的密码"));
  actDictionary = makeAction(window, "actDictionary", QStringLiteral("数据字典(&D)..."),
                             QStringLiteral("描述各应用的字段"));
  actRelation = makeAction(window, "actRelation", QStringLiteral("主子表"),
                           QStringLiteral("定义当前表格应用的子表"));
  actNewTable = makeAction(window, "actNewTable", QStringLiteral("新建数据表..."),
                          QStringLiteral("在资源库中建立新的数据表"));
  actExit = makeAction(window, "actExit", QStringLiteral("退出"), QStringLiteral("退出系统"));
  actExit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+X")));
  actHideMain = makeAction(window, "actHideMain", QStringLiteral("隐藏主窗口(&H)"));
  actShowMain = makeAction(window, "actShowMain", QStringLiteral("显示主窗口(&D)"));
  actImportTable = makeAction(window, "actImportTable", QStringLiteral("导入数据表"),
                              QStringLiteral("把其他数据文件中的表导入资源库"));
  actImportTable->setEnabled(false);

  QMenu* file = window->menuBar()->addMenu(QStringLiteral("文件(&F)"));
  file->setObjectName(QStringLiteral("mnuFile"));
  file->addActions({actOpen, actClose});
  file->addSeparator();
  file->addActions({actNewLibrary, actConnectDb, actOpenNetApp});
  file->addSeparator();
  file->addAction(actImportTable);
  file->addSeparator();
  file->addAction(actExit);
  QMenu* system = window->menuBar()->addMenu(QStringLiteral("系统(&S)"));
  system->setObjectName(QStringLiteral("mnuSystem"));
  system->addActions({actReLogin, actLock, actChangePassword});
  system->addSeparator();
  system->addActions({actDictionary, actRelation, actNewTable});
  QMenu* windows = window->menuBar()->addMenu(QStringLiteral("窗口(&W)"));
  windows->setObjectName(QStringLiteral("mnuWindow"));
  windows->addActions({actHideMain, actShowMain});

  standardToolBar = window->addToolBar(QStringLiteral("标准"));
  standardToolBar->setObjectName(QStringLiteral("StandardToolBar"));
  standardToolBar->addActions({actOpen, actClose});
  standardToolBar->addSeparator();
  standardToolBar->addAction(actExit);
}

void MainActions::setLibraryState(LibraryState state, UserRank rank, bool makesTables) {
  const bool open = state == LibraryState::Open;
  const bool systemUser = open && rank == UserRank::System;
  for (QAction* action : {actLock, actReLogin, actChangePassword, actRelation}) action->setEnabled(open);
  actDictionary->setEnabled(systemUser);
  actRelation->setVisible(systemUser);
  actNewTable->setEnabled(open && makesTables);
}

}  // namespace qor::shell
