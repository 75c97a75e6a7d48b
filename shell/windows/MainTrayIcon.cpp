#include "shell/windows/MainTrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>

#include "shell/commands/MainCommands.h"

namespace qor::shell {

std::unique_ptr<MainTrayIcon> MainTrayIcon::createIfAvailable(QMainWindow* window,
                                                              const MainCommands& commands) {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return nullptr;
  return std::unique_ptr<MainTrayIcon>(new MainTrayIcon(window, commands));
}

MainTrayIcon::MainTrayIcon(QMainWindow* window, const MainCommands& commands)
    : menu_(std::make_unique<QMenu>()), icon_(std::make_unique<QSystemTrayIcon>()) {
  QAction* showMain = commands.action(QStringLiteral("actShowMain"));
  menu_->addAction(showMain);
  menu_->addAction(commands.action(QStringLiteral("actHideMain")));
  menu_->addSeparator();
  menu_->addAction(commands.action(QStringLiteral("actExit")));
  icon_->setIcon(QApplication::windowIcon().isNull() ? window->windowIcon()
                                                     : QApplication::windowIcon());
  icon_->setToolTip(QStringLiteral("通用管理平台"));
  icon_->setContextMenu(menu_.get());
  QObject::connect(icon_.get(), &QSystemTrayIcon::activated, window,
                   [showMain](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::DoubleClick) showMain->trigger();
                   });
  icon_->show();
}

MainTrayIcon::~MainTrayIcon() { icon_->hide(); }

}  // namespace qor::shell
