#include "shell/windows/MainTrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>

#include "shell/windows/MainActions.h"

namespace qor::shell {

std::unique_ptr<MainTrayIcon> MainTrayIcon::createIfAvailable(QMainWindow* window,
                                                              const MainActions& actions) {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return nullptr;
  return std::unique_ptr<MainTrayIcon>(new MainTrayIcon(window, actions));
}

MainTrayIcon::MainTrayIcon(QMainWindow* window, const MainActions& actions)
    : menu_(std::make_unique<QMenu>()), icon_(std::make_unique<QSystemTrayIcon>()) {
  menu_->addAction(actions.actShowMain);
  menu_->addAction(actions.actHideMain);
  menu_->addSeparator();
  menu_->addAction(actions.actExit);
  icon_->setIcon(QApplication::windowIcon().isNull() ? window->windowIcon()
                                                     : QApplication::windowIcon());
  icon_->setToolTip(QStringLiteral("通用管理平台"));
  icon_->setContextMenu(menu_.get());
  QObject::connect(icon_.get(), &QSystemTrayIcon::activated, window,
                   [show = actions.actShowMain](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::DoubleClick) show->trigger();
                   });
  icon_->show();
}

MainTrayIcon::~MainTrayIcon() { icon_->hide(); }

}  // namespace qor::shell
