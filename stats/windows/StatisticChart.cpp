/*
 * Draws a statistic's result as a bar or pie chart and saves it as a picture. Each call to show
 * builds a fresh QChart from the points and the look, swaps it in and deletes the old chart. It
 * keeps the points so a clicked bar can be reported by its index. pointLabel formats a point in
 * one of seven label styles, with percentages taken against the sum of all points.
 */
#include "stats/windows/StatisticChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLinearGradient>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QSvgGenerator>
#include <QValueAxis>

namespace qor::stats {

const QStringList& labelStyleCaptions() {
  // Captions in the order of LabelStyle's values, so a position in this list is the matching
  // style.
  static const QStringList captions{QStringLiteral("值"),
                                    QStringLiteral("标签"),
                                    QStringLiteral("百分比"),
                                    QStringLiteral("值与标签"),
                                    QStringLiteral("标签与百分比"),
                                    QStringLiteral("总数与百分比"),
                                    QStringLiteral("总数标签与百分比")};
  return captions;
}

QString pointLabel(LabelStyle style, const ChartPoint& point, double total) {
  // 'g' with 15 digits prints whole sums without decimals, e.g. 1200 stays "1200", and keeps up to
  // 15 significant digits.
  const QString value = QString::number(point.value, 'g', 15);
  // A zero total gives 0.0% instead of dividing by zero; e.g. 30 of 120 gives "25.0%".
  const QString percent =
      QString::number(total == 0 ? 0.0 : point.value * 100 / total, 'f', 1) + QLatin1Char('%');
  const QString of = QString::number(total, 'g', 15);
  switch (style) {
    case LabelStyle::Value:
      return value;
    case LabelStyle::Label:
      return point.label;
    case LabelStyle::Percent:
      return percent;
    case LabelStyle::LabelAndValue:
      return point.label + QLatin1Char(' ') + value;
    case LabelStyle::LabelAndPercent:
      return point.label + QLatin1Char(' ') + percent;
    case LabelStyle::TotalAndPercent:
      return value + QLatin1Char('/') + of + QLatin1Char(' ') + percent;
    case LabelStyle::LabelTotalAndPercent:
      return point.label + QLatin1Char(' ') + value + QLatin1Char('/') + of + QLatin1Char(' ') +
             percent;
  }
  // Reached only for a value outside the enum.
  return value;
}

StatisticChart::StatisticChart(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  chart()->setAnimationOptions(QChart::NoAnimation);
}

void StatisticChart::show(const QString& title, const QList<ChartPoint>& points,
                          const ChartLook& look) {
  points_ = points;
  // A new chart per call, so no series, axis or style of the previous result carries over.
  auto* chart = new QChart;
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setTitle(title);
  chart->legend()->setVisible(look.legend);
  chart->setDropShadowEnabled(look.raised);
  double total = 0;
  for (const ChartPoint& point : points) total += point.value;

  if (look.type == ChartType::Pie) {
    auto* series = new QPieSeries(chart);
    for (const ChartPoint& point : points) {
      QPieSlice* slice = series->append(point.label, point.value);
      slice->setLabel(pointLabel(look.labels, point, total));
      slice->setLabelVisible(true);
      if (look.raised) slice->setBorderColor(Qt::darkGray);
    }
    chart->addSeries(series);
  } else {
    auto* set = new QBarSet(title);
    QStringList labels;
    for (const ChartPoint& point : points) {
      *set << point.value;
      labels << point.label;
    }
    if (look.raised) {
      QLinearGradient shade(0, 0, 1, 0);
      shade.setCoordinateMode(QGradient::ObjectBoundingMode);
      shade.setColorAt(0, QColor(0x20, 0x60, 0xc0));
      shade.setColorAt(1, QColor(0x90, 0xc0, 0xff));
      set->setBrush(shade);
    }
    // The bar index follows the order of the points appended to the set, which is also the order
    // of points_.
    connect(set, &QBarSet::clicked, this, [this](int index) {
      if (index < 0 || index >= points_.size()) return;
      emit pointClicked(points_[index].label + QLatin1Char(':') +
                        QString::number(points_[index].value, 'g', 15));
    });
    auto* series = new QBarSeries(chart);
    series->append(set);
    chart->addSeries(series);
    // The value style stands over each bar; the other styles name the bars on their axis.
    if (look.labels == LabelStyle::Value) {
      series->setLabelsVisible(true);
      series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    } else {
      // In these styles the axis categories carry the full label, e.g. LabelAndPercent turns a
      // point "North" of 30 in 120 into "North 25.0%".
      for (int i = 0; i < labels.size(); ++i) labels[i] = pointLabel(look.labels, points[i], total);
    }
    auto* categories = new QBarCategoryAxis(chart);
    categories->append(labels);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto* values = new QValueAxis(chart);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
  }
  // setChart releases the chart it replaces without deleting it, so the old chart is deleted here
  // after the swap.
  QChart* old = this->chart();
  setChart(chart);
  delete old;
}

bool StatisticChart::save(const QString& path) {
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size());
    // Size and view box come from the widget, so the SVG matches what is on screen.
    svg.setViewBox(rect());
    svg.setTitle(chart()->title());
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    render(&painter);
    // painter.end's result tells whether the SVG was written.
    return painter.end();
  }
  // Other paths save a bitmap of the widget; QPixmap::save picks the format from the extension and
  // returns false when it cannot write.
  return grab().save(path);
}

}  // namespace qor::stats
