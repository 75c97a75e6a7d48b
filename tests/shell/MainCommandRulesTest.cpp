#include <gtest/gtest.h>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

#include "shell/commands/MainCommands.h"
#include "shell/commands/StandardCommands.h"

using qor::shell::GridActivity;
using qor::shell::LibraryAccess;
using qor::shell::MainCommandState;

namespace {

struct StateCase {
  const char* name;
  MainCommandState state;
  QStringList enabled;  // beyond the commands enabled in every state
  bool relationShown;
};

// Connecting, the window commands and "退出" are always there.
const QStringList kAlways{"actConnectDb", "actOpenNetApp", "actExit", "actHideMain", "actShowMain"};
const QStringList kLoggedIn{"actClose",          "actReLogin",       "actLock",
                            "actChangePassword", "actPublishNotice", "actViewNotices",
                            "actNoticeHistory"};
// Only system users see "主子表" (a hidden action is disabled too).
const QStringList kSystemUser =
    kLoggedIn + QStringList{"actDictionary", "actTemplates", "actRelation"};

const StateCase kCases[] = {
    {"nothing open", {}, {"actOpen"}, false},
    {"data source taking tables",
     {LibraryAccess::DataSource, true, 3},
     {"actClose", "actImportTable"},
     false},
    {"read-only data source", {LibraryAccess::DataSource, false, 3}, {"actClose"}, false},
    {"level-2 user in a library", {LibraryAccess::Library, true, 2}, kLoggedIn, false},
    {"system user in a library",
     {LibraryAccess::Library, true, 0},
     kSystemUser + QStringList{"actNewTable", "actImportTable"},
     true},
    {"system user in a read-only library", {LibraryAccess::Library, false, 0}, kSystemUser, true},
    {"system user with a grid window in edit mode",
     {LibraryAccess::Library, true, 0, GridActivity::Editing},
     kSystemUser + QStringList{"actNewTable", "actImportTable"},
     true},
};

TEST(MainCommandRules, EachStateEnablesItsCommands) {
  QMainWindow window;
  qor::shell::MainCommands commands;
  qor::shell::registerStandardCommands(commands);
  commands.build(window);
  for (const StateCase& c : kCases) {
    SCOPED_TRACE(c.name);
    commands.apply(c.state);
    QStringList enabled;
    for (const QAction* action : window.findChildren<QAction*>())
      if (action->objectName().startsWith("act") && action->isEnabled())
        enabled << action->objectName();
    QStringList expected = kAlways + c.enabled;
    enabled.sort();
    expected.sort();
    EXPECT_EQ(enabled, expected);
    EXPECT_EQ(commands.action("actRelation")->isVisible(), c.relationShown);
  }
}

TEST(MainCommandRules, MenusAndToolbarFollowThePlaces) {
  QMainWindow window;
  qor::shell::MainCommands commands;
  qor::shell::registerStandardCommands(commands);
  commands.build(window);
  const auto names = [](const QList<QAction*>& actions) {
    QStringList shown;
    for (const QAction* action : actions)
      shown << (action->isSeparator() ? QString("|") : action->objectName());
    return shown;
  };
  EXPECT_EQ(names(window.findChild<QMenu*>("mnuFile")->actions()),
            (QStringList{"actOpen", "actClose", "|", "actNewLibrary", "actConnectDb",
                         "actOpenNetApp", "|", "actImportTable", "|", "actExit"}));
  EXPECT_EQ(names(commands.toolBar()->actions()),
            (QStringList{"actOpen", "actClose", "|", "actExit"}));
  EXPECT_EQ(commands.action("actLock")->shortcut(), QKeySequence("Ctrl+Alt+L"));
}

}  // namespace
