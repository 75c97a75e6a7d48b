#pragma once

#include <QChartView>
#include <QList>
#include <QString>

namespace qor::stats {

// One group of a statistic's result: its label and its value.
struct ChartPoint {
  QString label;
  double value = 0;
};

enum class ChartType { Bar, Pie };

// What a slice or bar is labelled with ("值", "标签", "百分比", "值与标签", "标签与百分比",
// "总数与百分比", "总数标签与百分比").
enum class LabelStyle {
  Value,
  Label,
  Percent,
  LabelAndValue,
  LabelAndPercent,
  TotalAndPercent,
  LabelTotalAndPercent
};
const QStringList& labelStyleCaptions();
// The label of a point in the style; `total` is the sum of all points.
QString pointLabel(LabelStyle style, const ChartPoint& point, double total);

struct ChartLook {
  ChartType type = ChartType::Bar;
  LabelStyle labels = LabelStyle::Value;
  bool legend = true;
  bool raised = false;  // the "3D" look: shaded, with a drop shadow (drawn flat)
};

// The chart of a statistic's result, drawn with Qt Charts.
class StatisticChart : public QChartView {
  Q_OBJECT
 public:
  explicit StatisticChart(QWidget* parent = nullptr);

  void show(const QString& title, const QList<ChartPoint>& points, const ChartLook& look);
  const QList<ChartPoint>& points() const { return points_; }

  // Writes the chart as a picture: SVG for a ".svg" path, else by the extension (PNG).
  bool save(const QString& path);

 signals:
  // A bar was clicked: its label and value as a text.
  void pointClicked(const QString& text);

 private:
  QList<ChartPoint> points_;
};

}  // namespace qor::stats
