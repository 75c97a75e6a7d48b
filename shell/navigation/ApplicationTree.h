#pragma once

#include <QList>
#include <QTreeWidget>

#include "shell/navigation/NavigationEntry.h"
#include "shell/navigation/NavigationNode.h"

class QAction;
class QMenu;

namespace qor::shell {

class NavigationImages;

// The application tree (TreeView1, hint "资源列表"): one item per navigation node, each
// carrying its row's id, its image and, for external applications, the target. Opening
// (double click or Enter) and clicks on modules and external applications are handed on
// as navigation entries.
class ApplicationTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit ApplicationTree(QWidget* parent = nullptr);

  // shownImages: the image each node is drawn with (file icons already appended).
  void fill(const Navigation& navigation, const QList<int>& shownImages,
            const NavigationImages& images);
  void clearNodes();
  // A node under the parent (at the top for none) carrying its row's id and image.
  QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& caption, int id, int image,
                           const QIcon& icon, const QString& target = {});

  static int imageOf(const QTreeWidgetItem* item);
  static int idOf(const QTreeWidgetItem* item);
  static QString targetOf(const QTreeWidgetItem* item);

  // The tree's pop-up menu (PopupMenuCenter) and its "设置为背景音乐" item, shown only
  // after a click on a media file's node.
  QMenu* popupMenu() const { return popupMenu_; }
  QAction* backgroundMusicAction() const { return backgroundMusic_; }

 signals:
  void entryChosen(const qor::shell::NavigationEntry& entry);
  // A node was dragged onto another (or onto no node): the editing commands decide.
  void nodeDropped(QTreeWidgetItem* moved, QTreeWidgetItem* target);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void openCurrent();
  void itemClickedAt(QTreeWidgetItem* item);
  NavigationEntry entryFor(const QTreeWidgetItem* item, NavigationEntry::Source source) const;

  QMenu* popupMenu_ = nullptr;
  QAction* backgroundMusic_ = nullptr;
};

}  // namespace qor::shell
