#pragma once

#include <QObject>

#include "shell/navigation/NavigationEntry.h"

class QAction;
class QTreeWidgetItem;

namespace qor::core {
struct AppContext;
}

namespace qor::shell {

class ApplicationTree;
class NavigationImages;

// The editing commands of the application tree's pop-up menu for system users: new
// directories and external applications, renaming, deleting, ordering and moving nodes by
// drag and drop. Every change is written to the registry at once and the tree patched in
// place; the other navigation views follow through navigationChanged, sent after each.
class TreeEditing : public QObject {
  Q_OBJECT
 public:
  TreeEditing(core::AppContext& context, ApplicationTree& tree, const NavigationImages& images);

  // Dragging and the editing commands follow the user's level (after each login).
  void followUser();

  void newDirectory(bool topLevel);
  // Through the new-application wizard; the new application opens at once.
  void newGridApplication();
  void newDataForm();
  void newExternalApplication();
  void editExternalApplication();
  void rename();
  void deleteNode();
  void orderNodes();
  void showProperties();
  void dropNode(QTreeWidgetItem* moved, QTreeWidgetItem* target);

 signals:
  // The registry changed: the bar and the menu are to be built again.
  void navigationChanged();
  // The navigation is to be built again now (刷新, a new order, a new external application).
  void rebuildRequested();
  // A new application to open, as a double click on its node would.
  void applicationCreated(const qor::shell::NavigationEntry& entry);

 private:
  void addMenuItems();
  bool isSystemUser() const;
  // The tree parent of a new node: the selected node, or its parent for a data form or grid.
  QTreeWidgetItem* newNodeParent() const;
  // The directory a new application goes into: the selected node or the nearest directory
  // above it (none at the top).
  QTreeWidgetItem* directoryOfSelection() const;
  void addApplicationNode(QTreeWidgetItem* parent, const QString& title, int id, int image);
  QString codeOfItem(const QTreeWidgetItem* item) const;
  void finishRename(QTreeWidgetItem* item);
  // A view of a data form (its grid view, statistics, list or code table), which carries
  // the form's id and has no row of its own.
  static bool isFormView(const QTreeWidgetItem* item);
  // Shows the title written for the node, and its views' captions after it.
  void nameNode(QTreeWidgetItem* item, const QString& title);
  bool mayDrop(const QTreeWidgetItem* moved, const QTreeWidgetItem* target) const;

  core::AppContext& context_;
  ApplicationTree& tree_;
  const NavigationImages& images_;
  QList<QAction*> systemCommands_;
  QAction* editExternal_ = nullptr;
  QAction* properties_ = nullptr;
  QTreeWidgetItem* renaming_ = nullptr;
  QString titleBeforeRename_;
};

}  // namespace qor::shell
