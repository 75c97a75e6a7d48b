#pragma once

#include <QList>
#include <QObject>

#include "shell/navigation/NavigationEntry.h"
#include "shell/navigation/NavigationNode.h"

namespace qor::data {
class Connection;
}
namespace qor::ui {
class OutlookBar;
}

namespace qor::shell {

// Fills the button bar from the navigation: one group per directory, the applications'
// buttons in the group added last (a group "分组目录" first when there is none yet), each
// with the icon chosen for its title, and the fixed "系统管理" group at the end. Button
// clicks are handed on as navigation entries; a click is ignored while the one before is
// still being handled.
class ApplicationBar : public QObject {
  Q_OBJECT
 public:
  ApplicationBar(ui::OutlookBar& bar, QObject* parent = nullptr);

  // Errors reading the icons reach the caller.
  void fill(data::Connection& connection, const Navigation& navigation);
  void clear();

 signals:
  void entryChosen(const qor::shell::NavigationEntry& entry);

 private:
  int addGroup(data::Connection& connection, const QString& caption);
  void addSystemGroup(bool withReminders);
  void buttonClicked(int group, int button);

  ui::OutlookBar& bar_;
  QList<QList<NavigationEntry>> entries_;  // per group, per button
  bool handlingClick_ = false;
};

}  // namespace qor::shell
