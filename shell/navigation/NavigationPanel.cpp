#include "shell/navigation/NavigationPanel.h"

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "core/library/ProgramSettings.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"
#include "platform/ui/OutlookBar.h"
#include "platform/ui/Prompter.h"
#include "shell/GuardedAction.h"
#include "shell/navigation/ApplicationBar.h"
#include "shell/navigation/ApplicationIcons.h"
#include "shell/navigation/ApplicationTree.h"
#include "shell/navigation/NavigationBuilder.h"
#include "shell/navigation/TableList.h"
#include "shell/navigation/TreeEditing.h"

namespace qor::shell {

namespace {

ui::OutlookBar::Style barStyleOf(core::BarStyle style) {
  switch (style) {
    case core::BarStyle::Office2000:
      return ui::OutlookBar::Style::Office2000;
    case core::BarStyle::OfficeXP:
      return ui::OutlookBar::Style::OfficeXP;
    case core::BarStyle::Outlook:
      break;
  }
  return ui::OutlookBar::Style::Outlook;
}

QToolButton* headerButton(QWidget* parent, const char* name, const QString& hint,
                          const QIcon& icon) {
  auto* button = ui::named(new QToolButton(parent), name);
  button->setToolTip(hint);
  button->setStatusTip(hint);
  button->setIcon(icon);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

NavigationPanel::NavigationPanel(core::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("Panel1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildHeader());

  pages_ = ui::named(new QStackedWidget(this), "NavigationPages");
  tree_ = new ApplicationTree(pages_);
  tableList_ = ui::named(new QTreeWidget(pages_), "TreeView2");
  tableList_->setHeaderHidden(true);
  connect(tableList_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (item->parent()) emit tableChosen(item->text(0));
  });
  bar_ = ui::named(new ui::OutlookBar(pages_), "mxOutlookBarPro");
  bar_->setCloseCaption(QStringLiteral("可用资源"));
  bar_->setImageLists(images_.barImages(), images_.barImages());
  for (QWidget* page : {static_cast<QWidget*>(tree_), static_cast<QWidget*>(tableList_),
                        static_cast<QWidget*>(bar_)})
    pages_->addWidget(page);
  layout->addWidget(pages_, 1);

  barFiller_ = new ApplicationBar(*bar_, this);
  menu_ = new ApplicationMenu(new QMenuBar(this), this);
  connect(tree_, &ApplicationTree::entryChosen, this, &NavigationPanel::entryChosen);
  connect(barFiller_, &ApplicationBar::entryChosen, this, &NavigationPanel::entryChosen);
  connect(menu_, &ApplicationMenu::itemChosen, this, [this](const QString& caption, int image) {
    NavigationEntry entry;
    entry.source = NavigationEntry::Source::MenuItem;
    entry.caption = caption;
    entry.image = image;
    emit entryChosen(entry);
  });
  connect(bar_, &ui::OutlookBar::closeClicked, this, &NavigationPanel::collapseRequested);
  connect(tree_->backgroundMusicAction(), &QAction::triggered, this,
          &NavigationPanel::storeBackgroundMusic);
  treeEditing_ = new TreeEditing(context_, *tree_, images_);
  connect(treeEditing_, &TreeEditing::navigationChanged, this, &NavigationPanel::followTreeEdit);
  connect(treeEditing_, &TreeEditing::applicationCreated, this, &NavigationPanel::entryChosen);
  connect(treeEditing_, &TreeEditing::rebuildRequested, this, [this] {
    ui::runCommand(*context_.prompter, QStringLiteral("系统提示"), [this] {
      build();
      showPage(Page::Tree);
    });
  });
  buildBarMenu();
  buildIconMenus();
}

QWidget* NavigationPanel::buildHeader() {
  auto* header = ui::named(new QWidget(this), "Panel6");
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(2, 1, 2, 1);
  auto* caption = ui::named(new QLabel(QStringLiteral("可用资源"), header), "Label1");
  auto* switchTree =
      headerButton(header, "btnTree", QStringLiteral("数据表"), images_.treeIcon(NodeImage::Grid));
  auto* shrink = headerButton(header, "btnSize", QStringLiteral("不显示分类窗口"),
                              style()->standardIcon(QStyle::SP_ArrowLeft));
  auto* close = headerButton(header, "SpeedButton2", QStringLiteral("关闭"),
                             style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  row->addWidget(caption, 1);
  row->addWidget(switchTree);
  row->addWidget(shrink);
  row->addWidget(close);
  connect(switchTree, &QToolButton::clicked, this,
          [this] { showPage(currentPage() == Page::TableList ? Page::Tree : Page::TableList); });
  connect(shrink, &QToolButton::clicked, this, &NavigationPanel::collapseRequested);
  connect(close, &QToolButton::clicked, this, &NavigationPanel::collapseRequested);
  return header;
}

void NavigationPanel::buildBarMenu() {
  barMenu_ = ui::named(new QMenu(this), "PopupMenuBar");
  styleItems_ = new QActionGroup(this);
  const auto styleItem = [this](const char* name, const QString& caption) {
    QAction* item = barMenu_->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    styleItems_->addAction(item);
    return item;
  };
  outlookStyle_ = styleItem("actOutlookStyle", QStringLiteral("Outlook风格"));
  style2000_ = styleItem("act2000Style", QStringLiteral("2000风格"));
  styleXP_ = styleItem("actXPStyle", QStringLiteral("XP风格"));
  treeWindow_ = styleItem("actTreeWindow", QStringLiteral("树型窗口"));
  barMenu_->addSeparator();
  showBackground_ = barMenu_->addAction(QStringLiteral("显示背景图片"));
  showBackground_->setObjectName(QStringLiteral("actShowBackground"));
  showBackground_->setCheckable(true);
  QAction* setBackground = barMenu_->addAction(QStringLiteral("设置背景图片"));
  setBackground->setObjectName(QStringLiteral("actSetBackground"));

  connect(outlookStyle_, &QAction::triggered, this, [this] {
    selectBarStyle(core::BarStyle::Outlook);
    showPage(Page::Bar);
  });
  connect(style2000_, &QAction::triggered, this, [this] {
    selectBarStyle(core::BarStyle::Office2000);
    showPage(Page::Bar);
  });
  connect(styleXP_, &QAction::triggered, this, [this] {
    selectBarStyle(core::BarStyle::OfficeXP);
    showPage(Page::Bar);
  });
  connect(treeWindow_, &QAction::triggered, this, [this] { showPage(Page::Tree); });
  connect(showBackground_, &QAction::toggled, this, [this](bool picture) {
    bar_->setBackground(picture ? ui::OutlookBar::Background::Picture
                                : ui::OutlookBar::Background::Colour);
  });
  connect(setBackground, &QAction::triggered, this, &NavigationPanel::chooseBackgroundPicture);
  bar_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(bar_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { barMenu_->popup(bar_->mapToGlobal(at)); });
}

void NavigationPanel::buildIconMenus() {
  groupIcons_ = ui::named(new QMenu(this), "IconMenu1");
  buttonIcons_ = ui::named(new QMenu(this), "IconMenu2");
  connect(bar_, &ui::OutlookBar::groupRightClicked, this, [this](int group, const QPoint& at) {
    pickedGroup_ = group;
    if (!groupIcons_->isEmpty()) groupIcons_->popup(at);
  });
  connect(bar_, &ui::OutlookBar::buttonRightClicked, this,
          [this](int group, int button, const QPoint& at) {
            pickedGroup_ = group;
            pickedButton_ = button;
            if (!buttonIcons_->isEmpty()) buttonIcons_->popup(at);
          });
  connect(groupIcons_, &QMenu::triggered, this,
          [this](QAction* chosen) { setIconFromMenu(chosen, true); });
  connect(buttonIcons_, &QMenu::triggered, this,
          [this](QAction* chosen) { setIconFromMenu(chosen, false); });
}

void NavigationPanel::fillIconMenus() {
  groupIcons_->clear();
  buttonIcons_->clear();
  if (context_.user.level != 0) return;
  for (int i = 0; i < bar_->groupImageCount(); ++i)
    groupIcons_->addAction(images_.barImages().value(i), QString::number(i))->setData(i);
  for (int i = 0; i < bar_->buttonImageCount(); ++i)
    buttonIcons_->addAction(images_.barImages().value(i), QString::number(i))->setData(i);
}

void NavigationPanel::setIconFromMenu(QAction* chosen, bool forGroup) {
  const int index = chosen->data().toInt();
  runGuarded(context_, [&] {
    if (forGroup) {
      bar_->setGroupImage(pickedGroup_, index);
      setIconOfApplication(*context_.connection, bar_->groupCaption(pickedGroup_), index);
    } else {
      bar_->setButtonImage(pickedGroup_, pickedButton_, index);
      setIconOfApplication(*context_.connection, bar_->buttonCaption(pickedGroup_, pickedButton_),
                           index);
    }
  });
}

void NavigationPanel::setFixedMenus(QMenu* fileMenu, QMenu* helpMenu) {
  menu_->setFixedMenus(fileMenu, helpMenu);
}

void NavigationPanel::build() {
  const Navigation navigation = readNavigation();
  const QList<int> shownImages = shownImagesOf(navigation);
  tree_->fill(navigation, shownImages, images_);
  selectBarStyle(core::readBarStyle(*context_.settings));
  fillViewsBesideTree(navigation, shownImages);
  treeEditing_->followUser();
  showPage(Page::Bar);
}

void NavigationPanel::followTreeEdit() {
  stale_ = true;
  ui::runCommand(*context_.prompter, QStringLiteral("系统提示"), [this] {
    const Navigation navigation = readNavigation();
    fillViewsBesideTree(navigation, shownImagesOf(navigation));
  });
}

Navigation NavigationPanel::readNavigation() const {
  return buildNavigation(*context_.connection, {context_.user.userName, context_.user.level,
                                                context_.user.programFolder});
}

QList<int> NavigationPanel::shownImagesOf(const Navigation& navigation) {
  images_.resetTreeImages();
  QList<int> shownImages;
  for (const NavigationNode& node : navigation.nodes)
    shownImages.append(node.image == NodeImage::FileIcon ? images_.appendFileIcon(node.filePath)
                                                         : node.image);
  return shownImages;
}

void NavigationPanel::fillViewsBesideTree(const Navigation& navigation,
                                          const QList<int>& shownImages) {
  const ApplicationMenu::Placement placement = menu_->build(navigation, shownImages, images_);
  barFiller_->fill(*context_.connection, navigation);
  fillIconMenus();
  context_.applicationTitles = navigation.applicationTitles;
  stale_ = false;
  emit applicationMenuPlaced(placement);
}

void NavigationPanel::buildTableList() {
  fillTableList(*tableList_, *context_.connection, images_);
}

void NavigationPanel::clear() {
  tree_->clearNodes();
  tableList_->clear();
  barFiller_->clear();
  menu_->clear();
  groupIcons_->clear();
  buttonIcons_->clear();
  context_.applicationTitles.clear();
  emit applicationMenuPlaced(ApplicationMenu::Placement::Hidden);
}

void NavigationPanel::showPage(Page page) {
  if (stale_ && page == Page::Bar) followTreeEdit();
  switch (page) {
    case Page::Tree:
      pages_->setCurrentWidget(tree_);
      break;
    case Page::TableList:
      pages_->setCurrentWidget(tableList_);
      break;
    case Page::Bar:
      pages_->setCurrentWidget(bar_);
      break;
  }
}

NavigationPanel::Page NavigationPanel::currentPage() const {
  if (pages_->currentWidget() == tree_) return Page::Tree;
  if (pages_->currentWidget() == tableList_) return Page::TableList;
  return Page::Bar;
}

void NavigationPanel::selectBarStyle(core::BarStyle style) {
  switch (style) {
    case core::BarStyle::Office2000:
      style2000_->setChecked(true);
      break;
    case core::BarStyle::OfficeXP:
      styleXP_->setChecked(true);
      break;
    case core::BarStyle::Outlook:
      outlookStyle_->setChecked(true);
      break;
  }
  bar_->setStyle(barStyleOf(style));
}

core::BarStyle NavigationPanel::checkedBarStyle() const {
  if (style2000_->isChecked()) return core::BarStyle::Office2000;
  if (styleXP_->isChecked()) return core::BarStyle::OfficeXP;
  if (outlookStyle_->isChecked()) return core::BarStyle::Outlook;
  // The tree window is in front: the bar keeps the style it had.
  switch (bar_->style()) {
    case ui::OutlookBar::Style::Office2000:
      return core::BarStyle::Office2000;
    case ui::OutlookBar::Style::OfficeXP:
      return core::BarStyle::OfficeXP;
    case ui::OutlookBar::Style::Outlook:
      break;
  }
  return core::BarStyle::Outlook;
}

void NavigationPanel::chooseBackgroundPicture() {
  const auto file =
      context_.prompter->openFile(QStringLiteral("设置背景图片"), context_.user.programFolder,
                                  QStringLiteral("位图文件(*.bmp)|*.bmp"));
  if (file) bar_->setBackgroundPicture(QPixmap(file->path));
}

void NavigationPanel::storeBackgroundMusic() {
  const QTreeWidgetItem* item = tree_->currentItem();
  if (!item) return;
  const QString target = ApplicationTree::targetOf(item);
  const QString inFolder = QDir(context_.user.programFolder).filePath(target);
  const QString file =
      QFileInfo(target).isRelative() && QFileInfo::exists(inFolder) ? inFolder : target;
  core::writeBackgroundMusic(*context_.settings, file, context_.user.programFolder);
}

}  // namespace qor::shell
