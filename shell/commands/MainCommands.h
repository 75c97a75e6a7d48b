#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "shell/commands/MainCommand.h"

class QAction;
class QMainWindow;
class QToolBar;

namespace qor::shell {

// The main window's command registry: the menus and commands registered with it become the
// window's menu bar, its standard toolbar and named QActions, and apply() sets every
// command's enabling and visibility from one state value.
class MainCommands {
 public:
  // A menu of the menu bar; menus stand in the order they were added.
  void addMenu(const QString& objectName, const QString& caption);
  void add(MainCommand command);

  // Creates the actions (children of the window), the menus and the toolbar "标准".
  void build(QMainWindow& window);
  void apply(const MainCommandState& state);

  // The action built for a registered command (never null for a registered name).
  QAction* action(const QString& objectName) const;
  QToolBar* toolBar() const { return toolBar_; }

 private:
  struct Menu {
    QString objectName;
    QString caption;
  };
  struct Entry {
    MainCommand command;
    QAction* action = nullptr;
  };
  const Entry* find(const QString& objectName) const;

  QList<Menu> menus_;
  std::vector<Entry> entries_;
  QToolBar* toolBar_ = nullptr;
};

}  // namespace qor::shell
