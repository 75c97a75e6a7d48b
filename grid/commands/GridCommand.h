#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <optional>

#include "users/AppRights.h"

namespace qor::grid {

// The grid's own kind of window: the ordinary grid, the birthday list, or the class roster
// of a student table.
enum class GridMode { Ordinary, Birthdays, ClassRoster };

// What the enabling rules of a grid window's commands look at. The window fills it anew
// whenever its application, records, rights or mode change.
struct GridCommandState {
  GridMode mode = GridMode::Ordinary;
  bool hasRecords = false;
  bool loading = false;   // the rest of the rows are still being read
  bool editing = false;   // the current record is being edited or inserted
  bool mayUpdate = true;  // the user may change the records (system user, owner, update right)
  users::AppRights rights{true, true, true, true, true, true};  // the application's rights
  bool systemUser = false;
  bool formAttached = false;  // the application's records are shown in a data form
  bool statistics = false;    // the dictionary lists statistics fields for the application
};

using CommandRule = std::function<bool(const GridCommandState&)>;

// The usual rule: the command works in the ordinary grid (not in a special mode) when
// `also` holds there.
inline CommandRule inOrdinaryGrid(CommandRule also = {}) {
  return [also = std::move(also)](const GridCommandState& state) {
    return state.mode == GridMode::Ordinary && (!also || also(state));
  };
}

// A place in a menu: the menu's path ("编辑", "编辑/复制", or a pop-up menu's object name
// first) and the order among the menu's items; a separator may stand before it.
struct MenuPlace {
  QString menu;
  int order = 0;
  bool separatorBefore = false;
};

// One command of a grid window: its action's object name (unique in the window), caption,
// places, shortcut, icon, rules and handler.
struct GridCommand {
  QString name;
  QString caption;
  std::optional<MenuPlace> menu;
  std::optional<int> toolBarOrder;
  QKeySequence shortcut;
  QIcon icon;
  QString tip;  // status tip and tool tip
  bool checkable = false;
  bool checked = false;
  QString exclusiveGroup;  // commands of one group are ticked one at a time
  CommandRule enabled;     // empty: always enabled
  CommandRule visible;     // empty: always visible
  std::function<void()> run;
};

// A command of the ordinary grid with its name, caption and handler; its places, shortcut
// and other rules are set on the value returned.
inline GridCommand gridCommand(const QString& name, const QString& caption,
                               std::function<void()> run = {}) {
  GridCommand command;
  command.name = name;
  command.caption = caption;
  command.run = std::move(run);
  command.enabled = inOrdinaryGrid();
  return command;
}
// The same with the name as a plain ASCII literal (object names are ASCII).
inline GridCommand gridCommand(const char* name, const QString& caption,
                               std::function<void()> run = {}) {
  return gridCommand(QLatin1String(name), caption, std::move(run));
}

}  // namespace qor::grid
