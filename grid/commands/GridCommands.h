#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "grid/commands/GridCommand.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace qor::ui {
class Prompter;
}

namespace qor::grid {

// The commands of one grid window, as its collaborators register them. Once every
// collaborator has registered, the window builds its menu bar, tool bar and pop-up menus
// from them and hands every change of its state to update(), which applies the rules.
class GridCommands {
 public:
  // A command registered under a name already taken replaces the earlier one, so a library
  // takes over a command another registered (a placeholder) by registering its name.
  void add(GridCommand command);
  // A menu of the menu bar ("数据") or a sub-menu ("数据/导入数据"), at its place among its
  // parent's items; a sub-menu's action carries the object name and the rules.
  void addMenu(const QString& path, int order, const QString& objectName = {},
               CommandRule enabled = {}, CommandRule visible = {});
  // A pop-up menu, known by its object name, shown when a command or the window asks.
  void addPopupMenu(const QString& objectName);
  // The registered command of that name, null when none is.
  const GridCommand* find(const QString& name) const;

  // Each command runs guarded: a data failure escaping it is shown through `prompter`
  // under the window's title.
  void build(QMainWindow& window, QToolBar& toolBar, ui::Prompter& prompter);
  void update(const GridCommandState& state);
  // Runs a command's handler whatever its rules say (a panel's own button runs it).
  void run(const QString& name) const;

  // After build(): the action of a command, the menu of a path.
  QAction* action(const QString& name) const;
  QMenu* menu(const QString& path) const;

 private:
  // A menu of the menu bar, a sub-menu, or a pop-up menu: its path (the parent's path, "/"
  // and its caption; a pop-up menu's path is its object name).
  struct Menu {
    QString path;
    QString objectName;
    int order = 0;
    bool popup = false;
    CommandRule enabled;
    CommandRule visible;
  };

  void buildMenu(QMainWindow& window, const QString& path, QMenu* menu);

  QList<GridCommand> commands_;
  QList<Menu> menus_;
  QHash<QString, QAction*> actions_;
  QHash<QString, QMenu*> builtMenus_;
};

}  // namespace qor::grid
