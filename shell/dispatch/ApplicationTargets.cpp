#include "shell/dispatch/ApplicationTargets.h"

#include "platform/ui/Prompter.h"

namespace qor::shell {

namespace {

QString named(const QString& what, const QString& title) {
  return what + QStringLiteral("（") + title + QStringLiteral("）");
}

}  // namespace

ApplicationTargets::ApplicationTargets(ui::Prompter& prompter) : prompter_(prompter) {}

void ApplicationTargets::setModule(const QString& title, std::function<void()> open) {
  modules_.insert(title, std::move(open));
}

void ApplicationTargets::notBuilt(const QString& what) const {
  prompter_.inform(QStringLiteral("系统提示"), QStringLiteral("该功能模块尚未提供：") + what);
}

void ApplicationTargets::openGrid(const WindowRequest& request, GridPlacement placement) const {
  if (gridWindows_.open)
    gridWindows_.open(request, placement);
  else
    notBuilt(named(QStringLiteral("表格窗口"), request.title));
}

QString ApplicationTargets::recentGridTitle() const {
  return gridWindows_.recentTitle ? gridWindows_.recentTitle() : QString();
}

void ApplicationTargets::openDataForm(const WindowRequest& request) const {
  if (dataForm_)
    dataForm_(request);
  else
    notBuilt(named(QStringLiteral("数据窗体"), request.title));
}

void ApplicationTargets::openStatisticsWizard(const QString& title) const {
  if (statisticsWizard_)
    statisticsWizard_(title);
  else
    notBuilt(named(QStringLiteral("统计向导"), title));
}

void ApplicationTargets::openValueListEditor(const QString& title) const {
  if (valueListEditor_)
    valueListEditor_(title);
  else
    notBuilt(named(QStringLiteral("列表维护"), title));
}

void ApplicationTargets::openCodeTableEditor(const QString& title) const {
  if (codeTableEditor_)
    codeTableEditor_(title);
  else
    notBuilt(named(QStringLiteral("代码表维护"), title));
}

void ApplicationTargets::openModule(const QString& title) const {
  const auto module = modules_.constFind(title);
  if (module != modules_.constEnd())
    (*module)();
  else
    notBuilt(title);
}

bool ApplicationTargets::browserPageOpen() const {
  return browserPage_.isOpen && browserPage_.isOpen();
}

void ApplicationTargets::showInBrowserPage(const QString& address) const {
  if (browserPage_.show)
    browserPage_.show(address);
  else
    notBuilt(named(QStringLiteral("浏览器"), address));
}

void ApplicationTargets::playMedia(const QString& file) const {
  if (mediaPlayer_)
    mediaPlayer_(file);
  else
    notBuilt(named(QStringLiteral("媒体播放器"), file));
}

}  // namespace qor::shell
