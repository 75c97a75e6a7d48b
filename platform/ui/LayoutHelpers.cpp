#include "platform/ui/LayoutHelpers.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>
#include <numeric>

namespace qor::ui {

namespace {
constexpr int kGridChromeWidth = 40;
constexpr int kLastColumnBonus = 30;
}  // namespace

int GetTextWidth(const QString& text, const QFont& font) {
  return QFontMetrics(font).horizontalAdvance(text);
}

int CompareControlPosition(const QWidget* a, const QWidget* b) {
  if (a->y() != b->y()) return a->y() < b->y() ? -1 : 1;
  if (a->x() != b->x()) return a->x() < b->x() ? -1 : 1;
  return 0;
}

QList<int> FitGridColumns(const QList<int>& widths, int gridWidth) {
  const int total = std::accumulate(widths.begin(), widths.end(), 0);
  if (total <= 0) return widths;
  const double factor = double(gridWidth - kGridChromeWidth) / total;
  QList<int> fitted;
  fitted.reserve(widths.size());
  for (int width : widths) fitted << qRound(width * factor + 0.9);
  if (factor > 1) fitted.last() += kLastColumnBonus;
  return fitted;
}

}  // namespace qor::ui
