#include "grid/windows/GroupTree.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/records/ValueTrees.h"
#include "grid/GroupConditions.h"
#include "grid/PictureFiles.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

const QString kCaption = QStringLiteral("系统提示");
const QStringList kGroupKeys{QStringLiteral("ClassField"), QStringLiteral("ClassField1"),
                             QStringLiteral("ClassField2")};
const QString kTreeTitle = QStringLiteral("分组显示");
constexpr int kDefaultWidth = 137;
constexpr int kRestoredWidth = 180;

// The tree as indented text, one node per line, a tab per level.
void appendText(const QTreeWidgetItem& item, int level, QString& text) {
  text += QString(level, QLatin1Char('\t')) + item.text(0) + QStringLiteral("\r\n");
  for (int i = 0; i < item.childCount(); ++i) appendText(*item.child(i), level + 1, text);
}

}  // namespace

GroupTree::GroupTree(data::Connection& connection, ui::Prompter& prompter,
                     settings::IniFile& settings, bool& showCounts, QWidget* parent)
    : QWidget(parent),
      connection_(connection),
      prompter_(prompter),
      settings_(settings),
      showCounts_(showCounts) {
  setObjectName(QStringLiteral("PanelTree"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QHBoxLayout;
  menuButton_ = new QToolButton(this);
  menuButton_->setObjectName(QStringLiteral("btnTreeMenu"));
  menuButton_->setText(QStringLiteral("菜单"));
  hideButton_ = new QToolButton(this);
  hideButton_->setObjectName(QStringLiteral("btnHideTree"));
  hideButton_->setText(QStringLiteral("<"));
  title_ = new QLabel(kTreeTitle, this);
  title_->setObjectName(QStringLiteral("lblTreeTitle"));
  bar->addWidget(title_, 1);
  bar->addWidget(menuButton_);
  bar->addWidget(hideButton_);
  layout->addLayout(bar);
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("TreeView1"));
  tree_->setHeaderHidden(true);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(tree_, 1);
  singleFieldBar_ = new QWidget(this);
  singleFieldBar_->setObjectName(QStringLiteral("PanelGroup"));
  auto* single = new QHBoxLayout(singleFieldBar_);
  single->setContentsMargins(0, 0, 0, 0);
  singleField_ = new QComboBox(singleFieldBar_);
  singleField_->setObjectName(QStringLiteral("ClassCombox"));
  single->addWidget(singleField_);
  layout->addWidget(singleFieldBar_);
  showButton_ = new QToolButton;
  showButton_->setObjectName(QStringLiteral("btnShowTree"));
  showButton_->setText(QStringLiteral(">"));
  showButton_->setToolTip(QStringLiteral("分组显示"));
  showButton_->hide();
  buildMenu();
  connect(menuButton_, &QToolButton::clicked, this,
          [this] { menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height()))); });
  connect(hideButton_, &QToolButton::clicked, this, &GroupTree::hideTree);
  connect(showButton_, &QToolButton::clicked, this, &GroupTree::showTree);
  connect(tree_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { TreeView1Click(item); });
  connect(tree_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->popup(tree_->viewport()->mapToGlobal(at)); });
  connect(singleField_, &QComboBox::activated, this, &GroupTree::ClassComboxChange);
  hide();
}

void GroupTree::buildMenu() {
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("PopupMenu"));
  const auto item = [this](const QString& caption, const char* name, auto handler) {
    QAction* action = menu_->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  item(QStringLiteral("折叠"), "mnuCollapse", [this] { tree_->collapseAll(); });
  item(QStringLiteral("展开"), "mnuExpand", [this] { tree_->expandAll(); });
  QAction* counts = item(QStringLiteral("显示记录数"), "mnuShowCount", [this] {
    showCounts_ = !showCounts_;
    refresh();
  });
  counts->setCheckable(true);
  connect(menu_, &QMenu::aboutToShow, this, [this, counts] { counts->setChecked(showCounts_); });
  item(QStringLiteral("保存到文件"), "mnuSaveToFile", [this] { saveToFile(); });
  item(QStringLiteral("刷新"), "mnuRefresh", [this] { refresh(); });
}

void GroupTree::attach(GroupTreeSource source) {
  source_ = std::move(source);
  singleField_->clear();
  for (const OfferedField& field : source_.fields) singleField_->addItem(field.caption);
}

void GroupTree::reset() {
  groupFields_.clear();
  tree_->clear();
  title_->setText(kTreeTitle);
  menuButton_->show();
  hideButton_->show();
  singleFieldBar_->show();
  showButton_->hide();
  hide();
}

QString GroupTree::fieldOfCaption(const QString& caption) const {
  for (const OfferedField& field : source_.fields)
    if (field.caption == caption) return field.name;
  return {};
}

int GroupTree::offeredIndexOf(const QString& fieldName) const {
  for (qsizetype i = 0; i < source_.fields.size(); ++i)
    if (source_.fields[i].name == fieldName) return int(i);
  return -1;
}

void GroupTree::loadGroupSettings() {
  if (source_.appTitle.isEmpty()) return;
  groupFields_.clear();
  for (const QString& key : kGroupKeys) {
    const QString field = fieldOfCaption(settings_.readString(source_.appTitle, key).trimmed());
    if (!field.isEmpty()) groupFields_ << field;
  }
  if (!settings_.readBool(source_.appTitle, QStringLiteral("ClassDisplay"), false) ||
      groupFields_.isEmpty()) {
    hide();
    return;
  }
  if (!build()) {
    settings_.writeBool(source_.appTitle, QStringLiteral("ClassDisplay"), false);
    return;
  }
  const int width =
      settings_.readInteger(source_.appTitle, QStringLiteral("TreeviewWidth"), kDefaultWidth);
  shownWidth_ = width > 10 ? width : kDefaultWidth;
  showTree();
  singleFieldBar_->setVisible(groupFields_.size() < 2);
  if (groupFields_.size() < 2) singleField_->setCurrentIndex(offeredIndexOf(groupFields_.first()));
  tree_->setFocus();
}

void GroupTree::showFixedLevel(const QString& field, const QString& caption, int width) {
  groupFields_ = {field};
  title_->setText(caption);
  menuButton_->hide();
  hideButton_->hide();
  singleFieldBar_->hide();
  build();
  shownWidth_ = width;
  showTree();
}

void GroupTree::refresh() {
  if (!groupFields_.isEmpty()) build();
}

bool GroupTree::build() {
  core::ValueTreeSource source;
  source.appTitle = source_.appTitle;
  source.baseFilter = source_.sqlFilter;
  source.filterParams = source_.sqlParams;
  source.rootCaption = source_.rootCaption;
  source.showCounts = showCounts_;
  try {
    const core::ValueTreeNode root =
        core::BuildGroupTree(connection_, source, source_.table, groupFields_.value(0),
                             groupFields_.value(2), groupFields_.value(1), loadedRows());
    tree_->clear();
    addNode(nullptr, root);
    tree_->topLevelItem(0)->setExpanded(true);
    return true;
  } catch (const data::DataError& error) {
    ui::showDataFailure(prompter_, kTreeTitle, error);
    return false;
  }
}

// Counting the rows in hand takes a fraction of a grouped statement over a large table. Only
// text fields: their values read the same from the records as from the statement.
core::GroupTreeRows GroupTree::loadedRows() const {
  const data::Recordset* records = source_.records.get();
  if (!records || !records->isOpen() || records->isLoading()) return {};
  const QStringList fields =
      core::groupTreeFields(groupFields_.value(0), groupFields_.value(2), groupFields_.value(1));
  QList<int> indexes;
  for (const QString& field : fields) {
    const int index = records->fieldIndex(field);
    if (index < 0 || !data::isTextKind(records->field(index).kind)) return {};
    indexes << index;
  }
  const auto rowsUnder = [records, indexes](const QString& filter) -> core::GroupRowSource {
    return [records, indexes, filter](const std::function<void(const core::LevelValues&)>& row) {
      records->forEachRecord(filter, [&](const data::Recordset::RecordReader& valueOf) {
        row([&](int level) { return valueOf(indexes[level]); });
      });
    };
  };
  core::GroupTreeRows rows;
  rows.filtered = rowsUnder(source_.windowFilter);
  if (source_.recordsHoldWholeTable) rows.all = rowsUnder(QString());
  return rows;
}

void GroupTree::addNode(QTreeWidgetItem* parent, const core::ValueTreeNode& node) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
  item->setText(0, node.caption);
  // Value nodes look like folders, opening when selected; the root and choice-list values
  // that have no records look like leaves.
  QIcon icon = style()->standardIcon(node.image == core::kValueImage ? QStyle::SP_DirIcon
                                                                     : QStyle::SP_FileIcon);
  if (node.selectedImage == core::kValueSelectedImage)
    icon.addPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
  item->setIcon(0, icon);
  for (const core::ValueTreeNode& child : node.children) addNode(item, child);
}

void GroupTree::TreeView1Click(QTreeWidgetItem* item) {
  if (!item || !source_.records) return;
  QStringList values;
  for (const QTreeWidgetItem* node = item; node->parent(); node = node->parent())
    values.prepend(core::StripCount(node->text(0), showCounts_));
  try {
    source_.records->setFilter(groupNodeFilter(groupFields_, values, source_.windowFilter));
    source_.records->setFiltered(true);
  } catch (const data::DataError& error) {
    ui::showDataFailure(prompter_, kTreeTitle, error);
    return;
  }
  emit nodeChosen(values);
}

void GroupTree::ClassComboxChange(int index) {
  if (index < 0 || index >= source_.fields.size()) return;
  groupFields_ = {source_.fields[index].name};
  build();
}

void GroupTree::saveToFile() {
  QString text;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) appendText(*tree_->topLevelItem(i), 0, text);
  const auto path = writePrivateFile(QStringLiteral("temp.txt"), text.toUtf8());
  if (!path) {
    prompter_.message(kCaption, QStringLiteral("无法写入文件 temp.txt。"), ui::Icon::Warning);
    return;
  }
  emit savedToFile(*path);
}

void GroupTree::hideTree() {
  shownWidth_ = width();
  setFixedWidth(1);
  showButton_->show();
}

void GroupTree::showTree() {
  if (shownWidth_ < 10) shownWidth_ = kRestoredWidth;
  setFixedWidth(shownWidth_);
  show();
  showButton_->hide();
}

}  // namespace qor::grid
