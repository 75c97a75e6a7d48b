#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "shell/dispatch/ApplicationTargets.h"
#include "shell/navigation/NavigationEntry.h"

namespace qor::core {
struct AppContext;
}

namespace qor::shell {

struct ApplicationRow;
class DesktopShell;
class MainWindowControls;

// The statistics, value-list and code-table children of a data form ("统计", "列表", "代码表").
enum class DataFormChild { None, Statistics, ValueList, CodeTable };

// Opens what the navigation views, the browser page's links and the commands name: built-in
// commands, grid windows, data forms, statistics, value lists, code tables, modules and
// external applications. It fills the current-application values (filters by the user's
// level and department, grouping) before a window opens, and refuses titles the user may not
// open. Failures of the library while opening are shown to the user.
class ApplicationOpener : public QObject {
  Q_OBJECT
 public:
  // How a data form application opens when the kind does not decide it.
  enum class View { DataForm, GridView };

  ApplicationOpener(core::AppContext& context, MainWindowControls& mainWindow,
                    std::unique_ptr<DesktopShell> desktop, QObject* parent = nullptr);
  ~ApplicationOpener() override;

  // Where the subsystems plug their windows in.
  ApplicationTargets& targets() { return targets_; }

  // Opens by title; kind is the application's Flag, or "2" statistics, "3" code table,
  // "4" value list, "5" data form whatever the kind. Grid applications open in a new grid
  // window; data forms open as forms unless a grid view is asked for.
  void openByTitle(const QString& title, const QString& kind, View view = View::DataForm);

  // A menu item's caption without its accelerator suffix: everything from the first "(&".
  static QString titleOfCaption(const QString& caption);

 public slots:
  // What a navigation view hands on: a tree double-click, tree click, bar button or menu item.
  void open(const qor::shell::NavigationEntry& entry);

 private:
  void treeDoubleClick(const NavigationEntry& entry);
  void treeClick(const NavigationEntry& entry);
  void barButtonClick(const NavigationEntry& entry);
  void menuItemClick(const NavigationEntry& entry);
  void runOpenByTitle(const QString& title, const QString& kind, View view);
  // Opens the child's window for the data form; false for DataFormChild::None.
  bool openDataFormChild(DataFormChild child, const QString& title);
  bool runBuiltinCommand(const QString& title);
  void openBuiltinModule(const QString& title);
  // Starts the title's external application; false when the title is none.
  bool startExternal(const QString& title);
  void openGridWindow(GridPlacement placement);
  void openDataForm();
  // Shows the rights message when the title is not among the user's applications.
  bool refused(const QString& title);
  void showRightsMessage();
  void showMissingApplication();
  // The current-application values of the title, from its row.
  void take(const QString& title, const ApplicationRow& row);

  core::AppContext& context_;
  MainWindowControls& mainWindow_;
  std::unique_ptr<DesktopShell> desktop_;
  ApplicationTargets targets_;
};

}  // namespace qor::shell
