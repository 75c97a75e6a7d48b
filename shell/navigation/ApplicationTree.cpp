#include "shell/navigation/ApplicationTree.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>

#include "shell/navigation/NavigationImages.h"

namespace qor::shell {

namespace {

enum Role { IdRole = Qt::UserRole, ImageRole, TargetRole };

bool isMediaFile(const QString& target) {
  static const QStringList suffixes{QStringLiteral("mid"), QStringLiteral("wav"),
                                    QStringLiteral("mp3"), QStringLiteral("rmi")};
  return suffixes.contains(QFileInfo(target).suffix().toLower());
}

}  // namespace

ApplicationTree::ApplicationTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("TreeView1"));
  setToolTip(QStringLiteral("资源列表"));
  setHeaderHidden(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { openCurrent(); });
  connect(this, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { itemClickedAt(item); });

  popupMenu_ = new QMenu(this);
  popupMenu_->setObjectName(QStringLiteral("PopupMenuCenter"));
  popupMenu_->addAction(QStringLiteral("展开"), this, &QTreeView::expandAll);
  popupMenu_->addAction(QStringLiteral("折叠"), this, &QTreeView::collapseAll);
  backgroundMusic_ = popupMenu_->addAction(QStringLiteral("设置为背景音乐"));
  backgroundMusic_->setVisible(false);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popupMenu_->popup(viewport()->mapToGlobal(at)); });
}

void ApplicationTree::fill(const Navigation& navigation, const QList<int>& shownImages,
                           const NavigationImages& images) {
  setUpdatesEnabled(false);
  clearNodes();
  QList<QTreeWidgetItem*> items;
  for (qsizetype i = 0; i < navigation.nodes.size(); ++i) {
    const NavigationNode& node = navigation.nodes[i];
    items.append(addNode(node.treeParent < 0 ? nullptr : items[node.treeParent], node.caption,
                         node.id, shownImages[i], images.treeIcon(shownImages[i]), node.target));
  }
  setUpdatesEnabled(true);
}

QTreeWidgetItem* ApplicationTree::addNode(QTreeWidgetItem* parent, const QString& caption, int id,
                                          int image, const QIcon& icon, const QString& target) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  item->setText(0, caption);
  item->setData(0, IdRole, id);
  item->setData(0, ImageRole, image);
  item->setData(0, TargetRole, target);
  item->setIcon(0, icon);
  return item;
}

void ApplicationTree::dropEvent(QDropEvent* event) {
  // The tree does not move the node itself: the move is asked for and written first.
  QTreeWidgetItem* target = itemAt(event->position().toPoint());
  event->ignore();
  emit nodeDropped(currentItem(), target);
}

void ApplicationTree::clearNodes() {
  clear();
  setToolTip(QStringLiteral("资源列表"));
  backgroundMusic_->setVisible(false);
}

int ApplicationTree::imageOf(const QTreeWidgetItem* item) {
  return item->data(0, ImageRole).toInt();
}

int ApplicationTree::idOf(const QTreeWidgetItem* item) { return item->data(0, IdRole).toInt(); }

QString ApplicationTree::targetOf(const QTreeWidgetItem* item) {
  return item->data(0, TargetRole).toString();
}

void ApplicationTree::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    openCurrent();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void ApplicationTree::openCurrent() {
  QTreeWidgetItem* item = currentItem();
  if (!item || topLevelItemCount() == 0 || !hasFocus() || imageOf(item) == NodeImage::Directory)
    return;
  emit entryChosen(entryFor(item, NavigationEntry::Source::TreeDoubleClick));
}

void ApplicationTree::itemClickedAt(QTreeWidgetItem* item) {
  const int image = imageOf(item);
  if (image >= NodeImage::WebPage) {
    const QString target = targetOf(item);
    setToolTip(target);
    backgroundMusic_->setVisible(isMediaFile(target));
  } else if (image != NodeImage::Module) {
    return;
  }
  emit entryChosen(entryFor(item, NavigationEntry::Source::TreeClick));
}

NavigationEntry ApplicationTree::entryFor(const QTreeWidgetItem* item,
                                          NavigationEntry::Source source) const {
  NavigationEntry entry;
  entry.source = source;
  entry.caption = item->text(0);
  entry.image = imageOf(item);
  entry.parentImage = item->parent() ? imageOf(item->parent()) : -1;
  entry.id = idOf(item);
  return entry;
}

}  // namespace qor::shell
