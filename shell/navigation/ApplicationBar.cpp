#include "shell/navigation/ApplicationBar.h"

#include <QScopedValueRollback>

#include "core/dictionary/ApplicationChecks.h"
#include "platform/ui/OutlookBar.h"
#include "shell/navigation/ApplicationIcons.h"

namespace qor::shell {

namespace {

constexpr int kExternalTag = -1;

struct SystemButton {
  const char16_t* caption;
  int icon;
};

// "事件提醒" leads the group when some application has a reminder field.
constexpr SystemButton kReminderButton = {u"事件提醒", 18};
constexpr SystemButton kSystemButtons[] = {
    {u"用户管理", 30}, {u"更改口令", 31}, {u"在线用户", 22}, {u"操作日志", 17},
    {u"信息发布", 8},  {u"历史消息", 9},  {u"背景音乐", 25}, {u"设置音乐", 14},
    {u"重新登录", 19}, {u"锁定应用", 29}, {u"退出应用", 27},
};

}  // namespace

ApplicationBar::ApplicationBar(ui::OutlookBar& bar, QObject* parent) : QObject(parent), bar_(bar) {
  connect(&bar_, &ui::OutlookBar::buttonClicked, this, &ApplicationBar::buttonClicked);
}

void ApplicationBar::clear() {
  bar_.clear();
  entries_.clear();
}

void ApplicationBar::fill(data::Connection& connection, const Navigation& navigation) {
  clear();
  int buttonNumber = 0;
  for (const NavigationNode& node : navigation.nodes) {
    if (node.origin == NavigationNode::Origin::Directory) {
      addGroup(connection, node.caption);
      continue;
    }
    if (node.origin != NavigationNode::Origin::Application) continue;
    if (entries_.isEmpty()) addGroup(connection, QStringLiteral("分组目录"));
    NavigationEntry entry;
    entry.source = NavigationEntry::Source::BarButton;
    entry.caption = node.caption;
    entry.image = node.image;
    const bool external = node.image >= NodeImage::WebPage;
    const int group = int(entries_.size()) - 1;
    bar_.addButton(group, node.caption, iconOfApplication(connection, node.caption, buttonNumber++),
                   external ? kExternalTag : 0, ui::OutlookBar::Wrap::WordWrap);
    entries_.last().append(entry);
  }
  if (bar_.style() == ui::OutlookBar::Style::Outlook && bar_.groupCount() > 0) bar_.openGroup(0);
  addSystemGroup(core::HasReminderFields(connection));
}

int ApplicationBar::addGroup(data::Connection& connection, const QString& caption) {
  const int number = int(entries_.size());
  bar_.addGroup(caption, iconOfApplication(connection, caption, number));
  if (number == 0) bar_.openGroup(0);
  entries_.append(QList<NavigationEntry>());
  return number;
}

void ApplicationBar::addSystemGroup(bool withReminders) {
  const int group = bar_.addGroup(QStringLiteral("系统管理"), 1);
  entries_.append(QList<NavigationEntry>());
  const auto add = [&](const SystemButton& button) {
    NavigationEntry entry;
    entry.source = NavigationEntry::Source::BarButton;
    entry.caption = QString::fromUtf16(button.caption);
    bar_.addButton(group, entry.caption, button.icon, 0, ui::OutlookBar::Wrap::WordWrap);
    entries_.last().append(entry);
  };
  if (withReminders) add(kReminderButton);
  for (const SystemButton& button : kSystemButtons) add(button);
}

void ApplicationBar::buttonClicked(int group, int button) {
  if (handlingClick_) return;
  const QScopedValueRollback<bool> handling(handlingClick_, true);
  NavigationEntry entry = entries_.at(group).at(button);
  entry.external = bar_.buttonTag(group, button) == kExternalTag;
  emit entryChosen(entry);
}

}  // namespace qor::shell
