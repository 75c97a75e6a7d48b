// The built-in titles of the dispatch: commands of the main window, windows opened by title
// alone, and the built-in modules.
#include <QHash>
#include <QStringList>

#include "core/library/AppContext.h"
#include "platform/settings/LoginSettings.h"
#include "shell/dispatch/ApplicationOpener.h"
#include "shell/dispatch/ApplicationRow.h"
#include "shell/dispatch/MainWindowControls.h"

namespace qor::shell {

namespace {

// The number after "换肤" selects skin number - 1; numbers past the last skin give skin 1.
std::optional<int> skinOfTitle(const QString& title) {
  const QString prefix = QStringLiteral("换肤");
  if (!title.startsWith(prefix)) return std::nullopt;
  bool isNumber = false;
  const int skin = title.mid(prefix.size()).toInt(&isNumber) - 1;
  if (!isNumber) return std::nullopt;
  return skin > 3 ? 1 : skin;
}

}  // namespace

bool ApplicationOpener::runBuiltinCommand(const QString& title) {
  static const QHash<QString, ShellCommand> commands{
      {QStringLiteral("MenuItem"), ShellCommand::ToggleApplicationMenu},
      {QStringLiteral("Treeview"), ShellCommand::ToggleNavigationPanel},
      {QStringLiteral("退出应用"), ShellCommand::Exit},
      {QStringLiteral("更改口令"), ShellCommand::ChangePassword},
      {QStringLiteral("重新登录"), ShellCommand::ReLogin},
      {QStringLiteral("锁定应用"), ShellCommand::Lock}};
  // Windows of other subsystems, opened by their title.
  static const QStringList windows{
      QStringLiteral("背景音乐"), QStringLiteral("设置音乐"), QStringLiteral("数据字典"),
      QStringLiteral("版本检查"), QStringLiteral("事件提醒"), QStringLiteral("在线用户"),
      QStringLiteral("信息发布"), QStringLiteral("历史消息"), QStringLiteral("系统设置")};
  static const QStringList systemUserWindows{QStringLiteral("操作日志"),
                                             QStringLiteral("用户管理")};
  static const QStringList modules{QStringLiteral("考试成绩"),    QStringLiteral("学生评语"),
                                   QStringLiteral("手机归属地"),  QStringLiteral("课程表"),
                                   QStringLiteral("菜谱安排"),    QStringLiteral("一周工作安排"),
                                   QStringLiteral("设备检定提醒")};

  if (const auto command = commands.constFind(title); command != commands.constEnd()) {
    mainWindow_.runCommand(*command);
  } else if (const auto skin = skinOfTitle(title)) {
    settings::writeLoginSkin(*context_.settings, *skin);
    mainWindow_.applySkin(*skin);
  } else if (windows.contains(title)) {
    targets_.openModule(title);
    if (title == QStringLiteral("信息发布")) mainWindow_.runCommand(ShellCommand::PollNotices);
  } else if (systemUserWindows.contains(title)) {
    if (context_.user.level == 0)
      targets_.openModule(title);
    else
      showRightsMessage();
  } else if (modules.contains(title)) {
    openBuiltinModule(title);
  } else {
    return title == QStringLiteral("系统帮助");
  }
  return true;
}

void ApplicationOpener::openBuiltinModule(const QString& title) {
  if (const auto row = findApplication(*context_.connection, title, QStringLiteral("3")))
    context_.app.number = row->id;
  if (!context_.applicationTitles.contains(title) && context_.user.level != 0) {
    showRightsMessage();
    return;
  }
  // The other built-in titles have no module behind them.
  if (title == QStringLiteral("手机归属地") || title == QStringLiteral("一周工作安排"))
    targets_.openModule(title);
}

}  // namespace qor::shell
