#pragma once

#include <QSplitter>

class QToolButton;

namespace qor::shell {

// Splitter1: the navigation panel on the left, the window area on the right. Collapsing
// remembers the panel's width and shrinks it to one pixel, showing btnSize1 ("显示分类窗口")
// at the window area's edge; restoring gives back the remembered width, or 180 when it was
// 9 or less.
class NavigationSplitter : public QSplitter {
  Q_OBJECT
 public:
  NavigationSplitter(QWidget* panel, QWidget* windowArea, QWidget* parent = nullptr);

  void collapsePanel();
  void restorePanel();
  int panelWidth() const;

 private:
  int rememberedWidth_ = 0;
  QToolButton* restoreButton_ = nullptr;
};

}  // namespace qor::shell
