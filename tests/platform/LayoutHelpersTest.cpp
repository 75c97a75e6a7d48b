/*
 * Tests three layout helpers: FitGridColumns scales column widths to a grid width,
 * CompareControlPosition orders widgets by top and then by left, and GetTextWidth measures text in
 * a font.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/ui/LayoutHelpers.h"

using namespace qor::ui;

TEST(LayoutHelpers, FitGridColumns) {
  const struct {
    QList<int> widths;
    int gridWidth;
    QList<int> fitted;
  } cases[] = {
      {{100, 100}, 440, {201, 231}},  // f = 2: the last column gets 30 more
      {{100, 100}, 240, {101, 101}},  // f = 1
      {{100, 300}, 240, {51, 151}},   // f = 0.5
      {{0, 0}, 500, {0, 0}},          // nothing to scale
      {{}, 500, {}},
  };
  // Each fitted width is the old width times f plus one, for example 100 × 0.5 + 1 = 51. All-zero
  // widths have no total to scale and come back unchanged, and an empty list stays empty.
  for (const auto& c : cases)
    EXPECT_EQ(FitGridColumns(c.widths, c.gridWidth), c.fitted) << c.gridWidth;
}

TEST(LayoutHelpers, ControlsSortByTopThenLeft) {
  QWidget parent;
  QWidget a(&parent), b(&parent), c(&parent);
  a.move(200, 10);
  b.move(10, 50);
  c.move(10, 10);
  std::vector<QWidget*> order{&a, &b, &c};
  std::sort(order.begin(), order.end(),
            [](QWidget* x, QWidget* y) { return CompareControlPosition(x, y) < 0; });
  // c and a share the top 10, so left decides between them (10 before 200), and b at top 50 comes
  // last.
  EXPECT_EQ(order, (std::vector<QWidget*>{&c, &a, &b}));
  EXPECT_EQ(CompareControlPosition(&a, &a), 0);
}

TEST(LayoutHelpers, TextWidthGrowsWithTheText) {
  const QFont font;
  // An empty string measures zero.
  EXPECT_EQ(GetTextWidth(QString(), font), 0);
  EXPECT_GT(GetTextWidth("设备管理", font), GetTextWidth("设备", font));
}
