#include "shell/dispatch/DesktopShell.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>
#include <QWindow>

namespace qor::shell {

void SystemDesktopShell::openUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

void SystemDesktopShell::startProgram(const QString& program, const QString& workingFolder) {
  QProcess::startDetached(program, {}, workingFolder);
}

bool SystemDesktopShell::showWindowTitled(const QString& caption) {
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (window->title() != caption || !window->isVisible()) continue;
    window->showNormal();
    window->raise();
    window->requestActivate();
    return true;
  }
  return false;
}

}  // namespace qor::shell
