/*
 * Tests OutlookBar, a side bar of groups that each hold buttons. The Bar fixture builds three
 * groups, each with one word-wrapped button of image 2, tagged 0 except in group 1, where the tag
 * is -1, and then shows the bar. In the Outlook and Office2000 styles, opening a group closes the
 * one that was open. In the OfficeXP style each header toggles its own group, and switching back
 * keeps only the first open group. Button clicks and context-menu events come out as signals
 * carrying the group and button index.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QToolButton>

#include "platform/ui/OutlookBar.h"

using qor::ui::OutlookBar;

namespace {

struct Bar {
  Bar() {
    bar.resize(200, 400);
    for (const char* caption : {"甲", "乙", "丙"}) {
      // addGroup returns the new group's index, which picks the tag here and is the index the
      // tests use.
      const int group = bar.addGroup(caption, 0);
      bar.addButton(group, QString(caption) + "按钮", 2, group == 1 ? -1 : 0,
                    OutlookBar::Wrap::WordWrap);
    }
    bar.show();
  }
  QList<bool> openGroups() const {
    QList<bool> open;
    for (int g = 0; g < bar.groupCount(); ++g) open.append(bar.isGroupOpen(g));
    return open;
  }
  OutlookBar bar;
};

TEST(OutlookBar, OneGroupIsOpenInTheOutlookAnd2000StylesAndAnyNumberInTheXPStyle) {
  for (const auto style : {OutlookBar::Style::Outlook, OutlookBar::Style::Office2000}) {
    Bar b;
    b.bar.setStyle(style);
    // All groups start closed.
    EXPECT_EQ(b.openGroups(), (QList<bool>{false, false, false}));
    b.bar.groupHeader(0)->click();
    b.bar.groupHeader(2)->click();
    // Opening group 2 closed group 0.
    EXPECT_EQ(b.openGroups(), (QList<bool>{false, false, true}));
    b.bar.groupHeader(2)->click();  // the open group stays open
    EXPECT_EQ(b.openGroups(), (QList<bool>{false, false, true}));
  }
  Bar b;
  b.bar.setStyle(OutlookBar::Style::OfficeXP);
  b.bar.groupHeader(0)->click();
  b.bar.groupHeader(2)->click();
  EXPECT_EQ(b.openGroups(), (QList<bool>{true, false, true}));
  // A button in an open group is visible.
  EXPECT_TRUE(b.bar.buttonWidget(2, 0)->isVisible());
  b.bar.groupHeader(0)->click();
  EXPECT_EQ(b.openGroups(), (QList<bool>{false, false, true}));
  b.bar.groupHeader(0)->click();
  b.bar.setStyle(OutlookBar::Style::Outlook);  // back to one open group: the first
  EXPECT_EQ(b.openGroups(), (QList<bool>{true, false, false}));
}

TEST(OutlookBar, ButtonsCarryCaptionImageAndTagAndReportClicks) {
  Bar b;
  QList<QPair<int, int>> clicked;
  QList<QPair<int, int>> rightClicked;
  QList<int> groupsRightClicked;
  QObject::connect(&b.bar, &OutlookBar::buttonClicked, [&](int g, int i) {
    clicked.append({g, i});
  });
  QObject::connect(&b.bar, &OutlookBar::buttonRightClicked, [&](int g, int i, const QPoint&) {
    rightClicked.append({g, i});
  });
  QObject::connect(&b.bar, &OutlookBar::groupRightClicked,
                   [&](int g, const QPoint&) { groupsRightClicked.append(g); });

  b.bar.buttonWidget(1, 0)->click();
  // A click emits buttonClicked with the group and the button's index within it.
  EXPECT_EQ(clicked, (QList<QPair<int, int>>{{1, 0}}));
  EXPECT_EQ(b.bar.buttonCaption(1, 0), "乙按钮");
  EXPECT_EQ(b.bar.buttonTag(1, 0), -1);
  EXPECT_EQ(b.bar.buttonImage(1, 0), 2);
  b.bar.setButtonImage(1, 0, 7);
  EXPECT_EQ(b.bar.buttonImage(1, 0), 7);

  QContextMenuEvent onButton(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
  QApplication::sendEvent(b.bar.buttonWidget(2, 0), &onButton);
  QContextMenuEvent onGroup(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
  QApplication::sendEvent(b.bar.groupHeader(1), &onGroup);
  // A context menu on a button emits only buttonRightClicked, and one on a header emits only
  // groupRightClicked.
  EXPECT_EQ(rightClicked, (QList<QPair<int, int>>{{2, 0}}));
  EXPECT_EQ(groupsRightClicked, QList<int>{1});
}

TEST(OutlookBar, ClearRemovesEveryGroup) {
  Bar b;
  b.bar.clear();
  EXPECT_EQ(b.bar.groupCount(), 0);
  EXPECT_EQ(b.bar.findChildren<QToolButton*>().size(), 1);  // the close button
}

}  // namespace
