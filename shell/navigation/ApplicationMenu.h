#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include "shell/navigation/NavigationNode.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace qor::shell {

class NavigationImages;

// The application menu (MainMenu1): copies of the fixed "文件(&F)" menu, one item per
// navigation node placed under the item of its parent code ("Menu" + code), data forms as
// submenus of their views, the accelerator rule, and a copy of the fixed "帮助(&H)" menu.
class ApplicationMenu : public QObject {
  Q_OBJECT
 public:
  // Whether the menu replaces the command menu bar (more than two top-level items).
  enum class Placement { Hidden, FormMenu };

  explicit ApplicationMenu(QMenuBar* menuBar, QObject* parent = nullptr);

  QMenuBar* menuBar() const { return menuBar_; }
  // The fixed menus copied first and last; either may be missing.
  void setFixedMenus(QMenu* fileMenu, QMenu* helpMenu);

  Placement build(const Navigation& navigation, const QList<int>& shownImages,
                  const NavigationImages& images);
  void clear();

 signals:
  // An item of an application or view (never a directory's) was chosen.
  void itemChosen(const QString& caption, int image);

 private:
  QMenu* addCopyOf(QMenu* fixedMenu);
  QMenu* submenuOf(QAction* item);
  QAction* addItem(QAction* parentItem, const QString& caption, const QIcon& icon, int image);
  void copyMenu(QMenu* source, QMenu* target);

  QMenuBar* menuBar_;
  QMenu* fileMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QWidget* items_ = nullptr;  // owns the menus and items of one build
};

}  // namespace qor::shell
