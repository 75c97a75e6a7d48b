#pragma once

#include <QWidget>

#include "core/library/BarStyleSetting.h"
#include "shell/navigation/ApplicationMenu.h"
#include "shell/navigation/NavigationEntry.h"
#include "shell/navigation/NavigationImages.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QTreeWidget;

namespace qor::core {
struct AppContext;
}
namespace qor::ui {
class OutlookBar;
}

namespace qor::shell {

class ApplicationBar;
class ApplicationTree;
class TreeEditing;

// The navigation panel (Panel1): the header (Panel6), the application tree (TreeView1),
// the table list (TreeView2) and the button bar (mxOutlookBarPro), one of them in front,
// with the application menu (MainMenu1) the main window places. Every click that should
// open something leaves through entryChosen.
class NavigationPanel : public QWidget {
  Q_OBJECT
 public:
  explicit NavigationPanel(core::AppContext& context, QWidget* parent = nullptr);

  // The fixed menus the application menu copies first ("文件(&F)") and last ("帮助(&H)").
  void setFixedMenus(QMenu* fileMenu, QMenu* helpMenu);

  // Rebuilds the tree, the bar and the application menu from the library, fills the
  // context's application titles and brings the bar to the front. Errors reach the caller.
  void build();
  // Fills the table list. Errors reach the caller.
  void buildTableList();
  // The library closed: both trees, the bar, the menu and the titles are emptied.
  void clear();

  enum class Page { Tree, TableList, Bar };
  void showPage(Page page);
  Page currentPage() const;

  // The style whose item carries the check mark (stored on close).
  core::BarStyle checkedBarStyle() const;

  ApplicationTree* tree() const { return tree_; }
  QTreeWidget* tableList() const { return tableList_; }
  ui::OutlookBar* bar() const { return bar_; }
  QMenuBar* applicationMenu() const { return menu_->menuBar(); }
  // The bar's pop-up menu: styles, tree window and background.
  QMenu* barMenu() const { return barMenu_; }

 signals:
  void entryChosen(const qor::shell::NavigationEntry& entry);
  // A table of the table list was clicked (not its root).
  void tableChosen(const QString& table);
  // btnSize or the header's close button: shrink the panel.
  void collapseRequested();
  void applicationMenuPlaced(qor::shell::ApplicationMenu::Placement placement);

 private:
  QWidget* buildHeader();
  // The tree was edited (and patched in place): the bar, the application menu and the
  // application titles are built again from the registry; the bar keeps its style.
  void followTreeEdit();
  Navigation readNavigation() const;
  // The image each node is drawn with, file icons appended to the tree images.
  QList<int> shownImagesOf(const Navigation& navigation);
  void fillViewsBesideTree(const Navigation& navigation, const QList<int>& shownImages);
  void buildBarMenu();
  void buildIconMenus();
  void selectBarStyle(core::BarStyle style);
  void fillIconMenus();
  void chooseBackgroundPicture();
  void storeBackgroundMusic();
  void setIconFromMenu(QAction* chosen, bool forGroup);

  core::AppContext& context_;
  NavigationImages images_;
  QStackedWidget* pages_ = nullptr;
  ApplicationTree* tree_ = nullptr;
  TreeEditing* treeEditing_ = nullptr;
  // A tree edit whose bar, menu and titles could not be built again: tried again when the
  // bar is next shown.
  bool stale_ = false;
  QTreeWidget* tableList_ = nullptr;
  ui::OutlookBar* bar_ = nullptr;
  ApplicationBar* barFiller_ = nullptr;
  ApplicationMenu* menu_ = nullptr;
  QMenu* barMenu_ = nullptr;
  QActionGroup* styleItems_ = nullptr;
  QAction* outlookStyle_ = nullptr;
  QAction* style2000_ = nullptr;
  QAction* styleXP_ = nullptr;
  QAction* treeWindow_ = nullptr;
  QAction* showBackground_ = nullptr;
  QMenu* groupIcons_ = nullptr;   // IconMenu1
  QMenu* buttonIcons_ = nullptr;  // IconMenu2
  int pickedGroup_ = -1;
  int pickedButton_ = -1;
};

}  // namespace qor::shell
