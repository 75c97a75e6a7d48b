#include "shell/commands/MainCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>

namespace qor::shell {

namespace {

struct PlacedAction {
  CommandPlace place;
  QAction* action;
};

// The actions in place order, with a null between groups where a separator goes.
QList<QAction*> laidOut(QList<PlacedAction> placed) {
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedAction& a, const PlacedAction& b) {
    return std::pair(a.place.group, a.place.order) < std::pair(b.place.group, b.place.order);
  });
  QList<QAction*> actions;
  for (qsizetype i = 0; i < placed.size(); ++i) {
    if (i > 0 && placed[i].place.group != placed[i - 1].place.group) actions << nullptr;
    actions << placed[i].action;
  }
  return actions;
}

template <typename Bar>
void fill(Bar* bar, const QList<QAction*>& actions) {
  for (QAction* action : actions) {
    if (action)
      bar->addAction(action);
    else
      bar->addSeparator();
  }
}

bool holds(const CommandRule& rule, const MainCommandState& state) { return !rule || rule(state); }

}  // namespace

void MainCommands::addMenu(const QString& objectName, const QString& caption) {
  menus_.append({objectName, caption});
}

void MainCommands::add(MainCommand command) {
  Q_ASSERT_X(!find(command.objectName), "MainCommands::add", "a command registered twice");
  entries_.push_back({std::move(command), nullptr});
}

void MainCommands::build(QMainWindow& window) {
  QStyle* style = window.style();
  for (Entry& entry : entries_) {
    const MainCommand& command = entry.command;
    entry.action = new QAction(command.caption, &window);
    entry.action->setObjectName(command.objectName);
    entry.action->setStatusTip(command.hint);
    entry.action->setShortcut(command.shortcut);
    if (command.icon) entry.action->setIcon(style->standardIcon(*command.icon));
  }
  for (const Menu& menu : menus_) {
    QMenu* shown = window.menuBar()->addMenu(menu.caption);
    shown->setObjectName(menu.objectName);
    QList<PlacedAction> placed;
    for (const Entry& entry : entries_)
      if (entry.command.menu == menu.objectName)
        placed.append({entry.command.menuPlace, entry.action});
    fill(shown, laidOut(placed));
  }
  toolBar_ = window.addToolBar(QStringLiteral("标准"));
  toolBar_->setObjectName(QStringLiteral("StandardToolBar"));
  QList<PlacedAction> placed;
  for (const Entry& entry : entries_)
    if (entry.command.toolBarPlace) placed.append({*entry.command.toolBarPlace, entry.action});
  fill(toolBar_, laidOut(placed));
}

void MainCommands::apply(const MainCommandState& state) {
  for (const Entry& entry : entries_) {
    entry.action->setEnabled(holds(entry.command.enabledWhen, state));
    entry.action->setVisible(holds(entry.command.visibleWhen, state));
  }
}

QAction* MainCommands::action(const QString& objectName) const {
  const Entry* entry = find(objectName);
  Q_ASSERT_X(entry, "MainCommands::action", "no such command");
  return entry ? entry->action : nullptr;
}

const MainCommands::Entry* MainCommands::find(const QString& objectName) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.command.objectName == objectName;
  });
  return found == entries_.end() ? nullptr : &*found;
}

}  // namespace qor::shell
