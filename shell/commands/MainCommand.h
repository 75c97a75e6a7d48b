#pragma once

#include <QKeySequence>
#include <QString>
#include <QStyle>
#include <functional>
#include <optional>

#include "shell/commands/MainCommandState.h"

namespace qor::shell {

// Where a command shows in a menu or on the toolbar: commands of one group stand together
// in ascending order, and groups are parted by separators in ascending group order.
struct CommandPlace {
  int group = 0;
  int order = 0;
};

using CommandRule = std::function<bool(const MainCommandState&)>;

// One command of the main window as its registry holds it; the window turns it into a
// QAction named objectName (tests and the application menu's copies find it by that name).
struct MainCommand {
  QString objectName{};
  QString caption{};
  QString hint{};  // the status bar text while the mouse is on it
  QKeySequence shortcut{};
  std::optional<QStyle::StandardPixmap> icon{};
  QString menu{};  // objectName of a registered menu; empty: in no menu
  CommandPlace menuPlace{};
  std::optional<CommandPlace> toolBarPlace{};
  // Evaluated on every state change; an empty rule means always.
  CommandRule enabledWhen{};
  CommandRule visibleWhen{};
};

}  // namespace qor::shell
