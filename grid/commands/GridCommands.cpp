/*
 * Collects a grid window's commands and menu definitions, then build turns them into actions,
 * toolbar buttons and menus in one pass. Commands and menus must be added before build, because
 * build reads only what is registered at that point. update re-applies every enabling and
 * visibility rule to the built actions and menu-bar menus from one state value. run, action and
 * menu look up commands by name and menus by path.
 */
#include "grid/commands/GridCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>

#include "platform/ui/CommandErrors.h"

namespace qor::grid {
namespace {

// An empty rule always holds.
bool holds(const CommandRule& rule, const GridCommandState& state) { return !rule || rule(state); }

// "编辑/文件操作" gives "编辑"; "编辑", which has no slash, gives an empty string, which marks a top-level
// menu.
QString parentOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash < 0 ? QString() : path.left(slash);
}

// "编辑/文件操作" gives "文件操作"; a path without a slash is returned whole.
QString captionOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

}  // namespace

void GridCommands::add(GridCommand command) {
  // A second command with the same name replaces the first one but keeps its position in the list.
  const auto same = std::find_if(commands_.begin(), commands_.end(), [&](const GridCommand& known) {
    return known.name == command.name;
  });
  if (same != commands_.end())
    *same = std::move(command);
  else
    commands_.append(std::move(command));
}

void GridCommands::addMenu(const QString& path, int order, const QString& objectName,
                           CommandRule enabled, CommandRule visible) {
  menus_.append({path, objectName, order, false, std::move(enabled), std::move(visible)});
}

void GridCommands::addPopupMenu(const QString& objectName) {
  menus_.append({objectName, objectName, 0, true, {}, {}});
}

const GridCommand* GridCommands::find(const QString& name) const {
  for (const GridCommand& command : commands_)
    if (command.name == name) return &command;
  return nullptr;
}

void GridCommands::build(QMainWindow& window, QToolBar& toolBar, ui::Prompter& prompter) {
  QHash<QString, QActionGroup*> groups;
  QList<const GridCommand*> buttons;
  for (const GridCommand& command : commands_) {
    // The window owns each action, so the actions live as long as the window.
    auto* action = new QAction(command.icon, command.caption, &window);
    action->setObjectName(command.name);
    action->setShortcut(command.shortcut);
    action->setCheckable(command.checkable);
    action->setChecked(command.checked);
    if (!command.tip.isEmpty()) {
      action->setStatusTip(command.tip);
      action->setToolTip(command.tip);
    }
    if (!command.exclusiveGroup.isEmpty()) {
      // A group is created the first time its name appears; QActionGroup is exclusive by default.
      QActionGroup*& group = groups[command.exclusiveGroup];
      if (!group) group = new QActionGroup(&window);
      group->addAction(action);
    }
    // Commands without a handler get no connection; the others run through runCommand with the
    // window title.
    if (command.run)
      QObject::connect(action, &QAction::triggered, &window,
                       [&window, &prompter, run = command.run] {
                         ui::runCommand(prompter, window.windowTitle(), run);
                       });
    actions_.insert(command.name, action);
    // A pointer into commands_, which stays valid because nothing is added during build.
    if (command.toolBarOrder) buttons.append(&command);
  }
  // Stable sorting keeps the registration order among buttons with equal toolBarOrder values.
  std::stable_sort(buttons.begin(), buttons.end(), [](const GridCommand* a, const GridCommand* b) {
    return *a->toolBarOrder < *b->toolBarOrder;
  });
  for (const GridCommand* command : buttons) toolBar.addAction(actions_.value(command->name));

  QList<const Menu*> tops;
  for (const Menu& menu : menus_)
    if (parentOf(menu.path).isEmpty()) tops.append(&menu);
  std::stable_sort(tops.begin(), tops.end(),
                   [](const Menu* a, const Menu* b) { return a->order < b->order; });
  for (const Menu* top : tops) {
    // Pop-up menus stay off the menu bar and are reached through menu(path).
    QMenu* menu = top->popup ? new QMenu(&window) : window.menuBar()->addMenu(top->path);
    menu->setObjectName(top->objectName);
    builtMenus_.insert(top->path, menu);
    buildMenu(window, top->path, menu);
  }
}

void GridCommands::buildMenu(QMainWindow& window, const QString& path, QMenu* menu) {
  // The menu's commands and sub-menus in their order.
  struct Item {
    int order;
    const GridCommand* command;
    const Menu* sub;
  };
  QList<Item> items;
  for (const GridCommand& command : commands_)
    if (command.menu && command.menu->menu == path)
      items.append({command.menu->order, &command, nullptr});
  // Sub-menus are built only by recursing from a built parent, so a path whose parent is never
  // registered produces no menu.
  for (const Menu& sub : menus_)
    if (parentOf(sub.path) == path) items.append({sub.order, nullptr, &sub});
  // At equal order, commands stay ahead of sub-menus, because they were appended first.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });
  for (const Item& item : items) {
    if (item.command) {
      if (item.command->menu->separatorBefore) menu->addSeparator();
      menu->addAction(actions_.value(item.command->name));
      continue;
    }
    QMenu* child = menu->addMenu(captionOf(item.sub->path));
    if (!item.sub->objectName.isEmpty()) child->menuAction()->setObjectName(item.sub->objectName);
    builtMenus_.insert(item.sub->path, child);
    buildMenu(window, item.sub->path, child);
  }
}

void GridCommands::update(const GridCommandState& state) {
  for (const GridCommand& command : commands_) {
    QAction* action = actions_.value(command.name);
    if (!action) continue;
    action->setEnabled(holds(command.enabled, state));
    action->setVisible(holds(command.visible, state));
  }
  for (const Menu& menu : menus_) {
    QMenu* built = builtMenus_.value(menu.path);
    // Pop-up menus have no menu-bar action, so their rules are not applied.
    if (!built || menu.popup) continue;
    built->menuAction()->setEnabled(holds(menu.enabled, state));
    built->menuAction()->setVisible(holds(menu.visible, state));
  }
}

void GridCommands::run(const QString& name) const {
  const GridCommand* command = find(name);
  // Calls the handler directly, without the runCommand wrapper used for triggered actions.
  if (command && command->run) command->run();
}

QAction* GridCommands::action(const QString& name) const { return actions_.value(name); }

QMenu* GridCommands::menu(const QString& path) const { return builtMenus_.value(path); }

}  // namespace qor::grid
