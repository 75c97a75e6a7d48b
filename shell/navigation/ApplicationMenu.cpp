#include "shell/navigation/ApplicationMenu.h"

#include <QMenu>
#include <QMenuBar>

#include "shell/navigation/MenuAccelerators.h"
#include "shell/navigation/NavigationImages.h"

namespace qor::shell {

namespace {

const char* const kImageProperty = "navigationImage";

// The copies of the bar style items carry the numbers their commands are told by.
int styleTag(const QString& caption) {
  if (caption == u"Outlook风格") return 3;
  if (caption == u"2000风格") return 9;
  if (caption == u"XP风格") return 10;
  return 0;
}

}  // namespace

ApplicationMenu::ApplicationMenu(QMenuBar* menuBar, QObject* parent)
    : QObject(parent), menuBar_(menuBar) {
  menuBar_->setObjectName(QStringLiteral("MainMenu1"));
}

void ApplicationMenu::setFixedMenus(QMenu* fileMenu, QMenu* helpMenu) {
  fileMenu_ = fileMenu;
  helpMenu_ = helpMenu;
}

void ApplicationMenu::clear() {
  menuBar_->clear();
  // Later: an item's own click may be what rebuilds the menu.
  if (items_) items_->deleteLater();
  items_ = nullptr;
}

ApplicationMenu::Placement ApplicationMenu::build(const Navigation& navigation,
                                                  const QList<int>& shownImages,
                                                  const NavigationImages& images) {
  clear();
  items_ = new QWidget;
  items_->setParent(menuBar_, Qt::Window);
  items_->hide();
  if (fileMenu_) copyMenu(fileMenu_, addCopyOf(fileMenu_));

  QHash<QString, QAction*> byCode;  // "Menu" + code: the first item of a code is found
  QList<QAction*> byNode;
  for (qsizetype i = 0; i < navigation.nodes.size(); ++i) {
    const NavigationNode& node = navigation.nodes[i];
    const int image = shownImages[i];
    QAction* item = nullptr;
    if (node.origin == NavigationNode::Origin::FormView) {
      // The grid view was added with its form; the other views follow in the form's submenu.
      if (image != NodeImage::Grid)
        item = addItem(byNode[node.treeParent], node.caption, images.treeIcon(image), image);
    } else {
      const bool directory = node.origin == NavigationNode::Origin::Directory;
      item = addItem(byCode.value(node.parentCode), node.caption, images.treeIcon(image),
                     directory || image == NodeImage::DataForm ? NodeImage::Directory : image);
      item->setObjectName(QStringLiteral("Menu") + node.code);
      if (directory) submenuOf(item);
      if (image == NodeImage::DataForm) {
        item->setIcon(images.treeIcon(NodeImage::Directory));
        addItem(item, node.caption, images.treeIcon(NodeImage::Grid), NodeImage::Grid);
        addItem(item, node.caption, images.treeIcon(NodeImage::DataForm), NodeImage::DataForm);
      }
      if (!byCode.contains(node.code)) byCode.insert(node.code, item);
    }
    byNode.append(item);
  }

  const QList<QAction*> topLevel = menuBar_->actions();
  QStringList captions;
  for (const QAction* action : topLevel) captions.append(action->text());
  captions = withAccelerators(captions);
  for (qsizetype i = 0; i < topLevel.size(); ++i) topLevel[i]->setText(captions[i]);
  const Placement placement = topLevel.size() > 2 ? Placement::FormMenu : Placement::Hidden;

  if (helpMenu_) copyMenu(helpMenu_, addCopyOf(helpMenu_));
  return placement;
}

QMenu* ApplicationMenu::addCopyOf(QMenu* fixedMenu) {
  auto* menu = new QMenu(fixedMenu->title(), items_);
  menuBar_->addMenu(menu);
  return menu;
}

QMenu* ApplicationMenu::submenuOf(QAction* item) {
  if (item->menu()) return item->menu();
  auto* menu = new QMenu(item->text(), items_);
  menu->setObjectName(item->objectName());
  item->setMenu(menu);
  return menu;
}

QAction* ApplicationMenu::addItem(QAction* parentItem, const QString& caption, const QIcon& icon,
                                  int image) {
  auto* item = new QAction(icon, caption, items_);
  item->setProperty(kImageProperty, image);
  if (parentItem)
    submenuOf(parentItem)->addAction(item);
  else
    menuBar_->addAction(item);
  connect(item, &QAction::triggered, this, [this, item] {
    const int shown = item->property(kImageProperty).toInt();
    if (!item->menu() && shown != NodeImage::Directory) emit itemChosen(item->text(), shown);
  });
  return item;
}

void ApplicationMenu::copyMenu(QMenu* source, QMenu* target) {
  target->setObjectName(source->objectName() + u'1');
  for (QAction* action : source->actions()) {
    if (action->isSeparator()) {
      target->addSeparator();
    } else if (action->menu()) {
      auto* menu = qobject_cast<QMenu*>(action->menu());
      copyMenu(menu, target->addMenu(action->icon(), action->text()));
    } else {
      QAction* copy = target->addAction(action->icon(), action->text());
      copy->setObjectName(action->objectName() + u'1');
      copy->setProperty("tag", styleTag(action->text()));
      connect(copy, &QAction::triggered, action, &QAction::trigger);
    }
  }
}

}  // namespace qor::shell
