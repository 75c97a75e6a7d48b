#include "shell/navigation/TreeEditing.h"

#include <QMenu>

#include "core/library/AppContext.h"
#include "definition/windows/NewAppResult.h"
#include "definition/windows/TfrmAppProperty.h"
#include "definition/windows/TfrmNewModal.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Prompter.h"
#include "shell/ActivityLog.h"
#include "shell/navigation/ApplicationTree.h"
#include "shell/navigation/NavigationImages.h"
#include "shell/navigation/NavigationNode.h"
#include "shell/navigation/NewApplicationRows.h"
#include "shell/navigation/RegistryEdits.h"
#include "shell/navigation/TfrmOrder.h"
#include "shell/navigation/TfrmToolAdd.h"

namespace qor::shell {
namespace {

const QString kCaption = QStringLiteral("系统提示");

bool isApplicationNode(const QTreeWidgetItem* item) {
  const int image = ApplicationTree::imageOf(item);
  return image == NodeImage::DataForm || image == NodeImage::Grid;
}

bool isExternalNode(const QTreeWidgetItem* item) {
  return ApplicationTree::imageOf(item) >= NodeImage::WebPage;
}

}  // namespace

TreeEditing::TreeEditing(core::AppContext& context, ApplicationTree& tree,
                         const NavigationImages& images)
    : QObject(&tree), context_(context), tree_(tree), images_(images) {
  addMenuItems();
  connect(&tree_, &QTreeWidget::itemChanged, this, &TreeEditing::finishRename);
  connect(&tree_, &ApplicationTree::nodeDropped, this, &TreeEditing::dropNode);
}

void TreeEditing::addMenuItems() {
  QMenu* menu = tree_.popupMenu();
  const auto item = [this](QMenu* into, const QString& caption, const char* name, auto handler) {
    QAction* action = into->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, handler);
    systemCommands_ << action;
    return action;
  };
  QMenu* directories = menu->addMenu(QStringLiteral("新建目录"));
  item(directories, QStringLiteral("子目录"), "mnuSubDirectory", [this] { newDirectory(false); });
  item(directories, QStringLiteral("主目录"), "mnuMainDirectory", [this] { newDirectory(true); });
  QMenu* applications = menu->addMenu(QStringLiteral("新建应用"));
  item(applications, QStringLiteral("新建窗体(&N)..."), "mnuNewForm", [this] { newDataForm(); });
  item(applications, QStringLiteral("表格应用(&G)..."), "mnuNewGrid",
       [this] { newGridApplication(); });
  item(applications, QStringLiteral("外部应用(&E)..."), "mnuNewTool",
       [this] { newExternalApplication(); });
  item(menu, QStringLiteral("重命名"), "mnuRename", [this] { rename(); });
  editExternal_ = item(menu, QStringLiteral("编辑外部应用..."), "mnuEditTool",
                       [this] { editExternalApplication(); });
  item(menu, QStringLiteral("调整顺序..."), "mnuOrder", [this] { orderNodes(); });
  item(menu, QStringLiteral("删除"), "mnuDelete", [this] { deleteNode(); });
  properties_ = menu->addAction(QStringLiteral("属性(&P)..."));
  properties_->setObjectName(QStringLiteral("mnuProperty"));
  connect(properties_, &QAction::triggered, this, &TreeEditing::showProperties);
  QAction* refresh = menu->addAction(QStringLiteral("刷新"));
  refresh->setObjectName(QStringLiteral("mnuRefresh"));
  connect(refresh, &QAction::triggered, this, &TreeEditing::rebuildRequested);
  connect(menu, &QMenu::aboutToShow, this, [this] {
    const QTreeWidgetItem* current = tree_.currentItem();
    editExternal_->setVisible(current && isExternalNode(current));
    properties_->setEnabled(context_.state.libraryOpen && current &&
                            ApplicationTree::imageOf(current) != NodeImage::Directory);
    for (QAction* action : systemCommands_) action->setEnabled(isSystemUser());
  });
}

bool TreeEditing::isSystemUser() const {
  return context_.state.libraryOpen && context_.user.level == 0;
}

void TreeEditing::followUser() {
  tree_.setDragDropMode(isSystemUser() ? QAbstractItemView::InternalMove
                                       : QAbstractItemView::NoDragDrop);
}

QString TreeEditing::codeOfItem(const QTreeWidgetItem* item) const {
  return item ? codeOf(*context_.connection, ApplicationTree::idOf(item)) : QStringLiteral("0");
}

QTreeWidgetItem* TreeEditing::newNodeParent() const {
  QTreeWidgetItem* selected = tree_.currentItem();
  return selected && isApplicationNode(selected) ? selected->parent() : selected;
}

void TreeEditing::newDirectory(bool topLevel) {
  if (!isSystemUser()) return;
  QTreeWidgetItem* parent = topLevel ? nullptr : newNodeParent();
  ui::runCommand(*context_.prompter, kCaption, [&] {
    const int id = addDirectory(*context_.connection, codeOfItem(parent));
    tree_.setCurrentItem(tree_.addNode(parent, QStringLiteral("新目录"), id, NodeImage::Directory,
                                       images_.treeIcon(NodeImage::Directory)));
    emit navigationChanged();
  });
}

QTreeWidgetItem* TreeEditing::directoryOfSelection() const {
  QTreeWidgetItem* node = tree_.currentItem();
  while (node && ApplicationTree::imageOf(node) != NodeImage::Directory) node = node->parent();
  return node;
}

void TreeEditing::addApplicationNode(QTreeWidgetItem* parent, const QString& title, int id,
                                     int image) {
  tree_.setCurrentItem(tree_.addNode(parent, title, id, image, images_.treeIcon(image)));
  emit navigationChanged();
  NavigationEntry entry;
  entry.caption = title;
  entry.image = image;
  entry.parentImage = parent ? ApplicationTree::imageOf(parent) : -1;
  entry.id = id;
  emit applicationCreated(entry);
}

void TreeEditing::newGridApplication() {
  if (!isSystemUser()) return;
  context_.app.title = QStringLiteral("创建数据窗口");
  const auto app = definition::runNewAppWizard(context_, definition::NewAppMode::Grid, &tree_);
  if (!app) return;
  QTreeWidgetItem* parent = directoryOfSelection();
  int id = 0;
  if (!ui::runCommand(*context_.prompter, kCaption, [&] {
        id = addGridApplication(*context_.connection, *app, context_.user.userName,
                                codeOfItem(parent));
      }))
    return;
  addApplicationNode(parent, app->title, id, NodeImage::Grid);
}

void TreeEditing::newDataForm() {
  if (!isSystemUser()) return;
  context_.app.title = QStringLiteral("创建数据窗口");
  const auto app = definition::runNewAppWizard(context_, definition::NewAppMode::DataForm, &tree_);
  if (!app) return;
  QTreeWidgetItem* parent = directoryOfSelection();
  int id = 0;
  if (!ui::runCommand(*context_.prompter, kCaption, [&] {
        writeLog(context_, QStringLiteral("新建"), app->title);
        id = addDataForm(*context_.connection, *app, context_.user.userName, codeOfItem(parent));
      }))
    return;
  context_.app.number = id;
  addApplicationNode(parent, app->title, id, NodeImage::DataForm);
}

void TreeEditing::newExternalApplication() {
  if (!isSystemUser()) return;
  const auto chosen =
      editExternalTarget(*context_.prompter, context_.user.programFolder, std::nullopt, &tree_);
  if (!chosen) return;
  ui::runCommand(*context_.prompter, kCaption, [&] {
    if (titleExists(*context_.connection, chosen->title)) {
      context_.prompter->warn(kCaption, QStringLiteral("已存在相同应用程序名,请检查!"));
      return;
    }
    addExternalApplication(*context_.connection, chosen->title, chosen->target,
                           context_.user.userName, codeOfItem(newNodeParent()));
    emit rebuildRequested();
  });
}

void TreeEditing::editExternalApplication() {
  QTreeWidgetItem* item = tree_.currentItem();
  if (!isSystemUser() || !item || !isExternalNode(item)) return;
  const auto chosen =
      editExternalTarget(*context_.prompter, context_.user.programFolder,
                         ExternalTarget{item->text(0), ApplicationTree::targetOf(item)}, &tree_);
  if (!chosen) return;
  ui::runCommand(*context_.prompter, kCaption, [&] {
    updateExternalApplication(*context_.connection, ApplicationTree::idOf(item), chosen->title,
                              chosen->target);
    emit rebuildRequested();
  });
}

void TreeEditing::rename() {
  QTreeWidgetItem* item = tree_.currentItem();
  if (!isSystemUser() || !item) return;
  item->setFlags(item->flags() | Qt::ItemIsEditable);  // (itself a change of the item)
  renaming_ = item;
  titleBeforeRename_ = item->text(0);
  tree_.editItem(item);
}

void TreeEditing::finishRename(QTreeWidgetItem* item) {
  if (item != renaming_) return;
  renaming_ = nullptr;
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  const QString typed = item->text(0).trimmed();
  {
    // The node shows the new title only once it is written.
    const QSignalBlocker quiet(&tree_);
    item->setText(0, titleBeforeRename_);
  }
  if (typed.isEmpty() || typed == titleBeforeRename_) return;
  if (ApplicationTree::imageOf(item) == NodeImage::Directory) {
    if (ui::runCommand(*context_.prompter, kCaption, [&] {
          renameDirectory(*context_.connection, ApplicationTree::idOf(item), typed);
        }))
      nameNode(item, typed);
    return;
  }
  // A view of a data form stands for its form: the form is renamed, the view keeps its word.
  QTreeWidgetItem* application = isFormView(item) ? item->parent() : item;
  const QString suffix = formViewSuffix(ApplicationTree::imageOf(item));
  const QString title =
      !suffix.isEmpty() && typed.endsWith(suffix) ? typed.chopped(suffix.size()) : typed;
  const QString oldTitle = application->text(0);
  if (title.isEmpty() || title == oldTitle) return;
  bool taken = false;  // another row has the title
  const bool written = ui::runCommand(*context_.prompter, kCaption, [&] {
    data::Connection& connection = *context_.connection;
    taken = titleExists(connection, title);
    if (!taken) renameApplication(connection, ApplicationTree::idOf(application), oldTitle, title);
  });
  if (taken) context_.prompter->error(kCaption, QStringLiteral("应用已经存在,修改错误!"));
  if (written && !taken) nameNode(application, title);
}

bool TreeEditing::isFormView(const QTreeWidgetItem* item) {
  const QTreeWidgetItem* parent = item->parent();
  return parent && ApplicationTree::imageOf(parent) == NodeImage::DataForm &&
         ApplicationTree::idOf(parent) == ApplicationTree::idOf(item);
}

void TreeEditing::nameNode(QTreeWidgetItem* item, const QString& title) {
  const QSignalBlocker quiet(&tree_);
  item->setText(0, title);
  for (int i = 0; i < item->childCount(); ++i) {
    QTreeWidgetItem* view = item->child(i);
    if (isFormView(view)) view->setText(0, title + formViewSuffix(ApplicationTree::imageOf(view)));
  }
  emit navigationChanged();
}

void TreeEditing::deleteNode() {
  QTreeWidgetItem* item = tree_.currentItem();
  if (!isSystemUser() || !item) return;
  const int image = ApplicationTree::imageOf(item);
  if (item->childCount() > 0 && image != NodeImage::DataForm) {
    context_.prompter->error(
        kCaption, QStringLiteral("该结点包含子结点，请先删除其子结点后，再对其进行删除！"));
    return;
  }
  const QString title = item->text(0);
  const QString question = image == NodeImage::Directory
                               ? QStringLiteral("是否确定要删除:[") + title + QStringLiteral("]?")
                               : QStringLiteral("是否确定要删除") +
                                     (image == NodeImage::Grid ? QStringLiteral("数据表格")
                                                               : QStringLiteral("数据窗体")) +
                                     QStringLiteral(":[") + title + QStringLiteral("]?");
  if (!context_.prompter->confirm(kCaption, question)) return;
  // The views of a data form are shown under it and have no row of their own.
  const bool formView = isFormView(item);
  const bool deleted = ui::runCommand(*context_.prompter, kCaption, [&] {
    if (formView) return;
    writeLog(context_, QStringLiteral("删除"), title);
    deleteRow(*context_.connection, ApplicationTree::idOf(item));
  });
  if (!deleted) return;
  delete item;
  emit navigationChanged();
}

void TreeEditing::showProperties() {
  const QTreeWidgetItem* item = tree_.currentItem();
  if (!item || ApplicationTree::imageOf(item) == NodeImage::Directory) return;
  // External applications have no fields to grant.
  definition::showAppProperty(context_, ApplicationTree::idOf(item), !isExternalNode(item), &tree_);
}

void TreeEditing::orderNodes() {
  const QTreeWidgetItem* item = tree_.currentItem();
  if (!isSystemUser() || !item) return;
  bool ordered = false;
  ui::runCommand(*context_.prompter, kCaption, [&] {
    ordered = orderSiblings(*context_.connection, ApplicationTree::idOf(item), &tree_);
  });
  if (ordered) emit rebuildRequested();
}

bool TreeEditing::mayDrop(const QTreeWidgetItem* moved, const QTreeWidgetItem* target) const {
  if (!isSystemUser() || !moved || !target || target == moved || target == moved->parent())
    return false;
  if (moved->parent() && ApplicationTree::imageOf(moved->parent()) == NodeImage::DataForm)
    return false;
  if (ApplicationTree::imageOf(target) != NodeImage::Directory) return false;
  for (const QTreeWidgetItem* above = target->parent(); above; above = above->parent())
    if (above == moved) return false;  // into its own branch
  return true;
}

void TreeEditing::dropNode(QTreeWidgetItem* moved, QTreeWidgetItem* target) {
  if (!mayDrop(moved, target)) return;
  if (context_.prompter->message(QStringLiteral("确认信息"),
                                 QStringLiteral("是否确认要移动该节点?"), ui::Icon::Question,
                                 ui::Button::Yes | ui::Button::No) != ui::Button::Yes)
    return;
  const bool written = ui::runCommand(*context_.prompter, kCaption, [&] {
    moveRow(*context_.connection, ApplicationTree::idOf(moved), ApplicationTree::idOf(target));
  });
  if (!written) return;
  QTreeWidgetItem* parent = moved->parent();
  QTreeWidgetItem* taken = parent ? parent->takeChild(parent->indexOfChild(moved))
                                  : tree_.takeTopLevelItem(tree_.indexOfTopLevelItem(moved));
  target->addChild(taken);
  emit navigationChanged();
}

}  // namespace qor::shell
