#include "grid/windows/GridWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/library/AppContext.h"
#include "grid/windows/RecentGridWindow.h"
#include "grid/windows/TfrmDBGrid.h"

namespace qor::grid {
namespace {

TfrmDBGrid* createWindow(core::AppContext& context, const GridHost& host) {
  const bool debugStyle =
      !context.arguments.isEmpty() && context.arguments.first() == QLatin1String("{debug}");
  if (!debugStyle && context.state.bareLibrary && host.mdiArea) {
    auto* window = new TfrmDBGrid(context, host);
    QMdiSubWindow* child = host.mdiArea->addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->showMaximized();
    return window;
  }
  auto* window = new TfrmDBGrid(context, host, host.mainWindow);
  Qt::WindowFlags flags = Qt::Window;
  if (!debugStyle) flags |= Qt::WindowStaysOnTopHint;
  window->setWindowFlags(flags);
  // A window of its own covers the main window's work area, where a child window would stand.
  if (host.mdiArea)
    window->setGeometry(QRect(host.mdiArea->mapToGlobal(QPoint(0, 0)), host.mdiArea->size()));
  return window;
}

}  // namespace

void openGridWindow(core::AppContext& context, const GridHost& host, const QString& table,
                    const QString& title, const QString& baseFilter, GridReuse reuse) {
  TfrmDBGrid* window = reuse == GridReuse::ReuseRecent ? recentGridWindow() : nullptr;
  if (!window) window = createWindow(context, host);
  window->show();
  window->showApplication(table, title, baseFilter);
  window->raise();
  window->activateWindow();
}

QString recentGridTitle() {
  const TfrmDBGrid* window = recentGridWindow();
  return window ? window->windowTitle() : QString();
}

}  // namespace qor::grid
