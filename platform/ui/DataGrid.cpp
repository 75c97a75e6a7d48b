#include "platform/ui/DataGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOption>
#include <map>
#include <utility>

#include "platform/data/RecordsetModel.h"

namespace qor::ui {

namespace {

struct FooterCell {
  bool showsValue = false;
  QString text;
};

constexpr int kTextPadding = 2;

}  // namespace

struct DataGrid::Private {
  QWidget* footer = nullptr;  // the strip under the viewport that the grid paints
  int rows = 0;
  std::map<std::pair<int, int>, FooterCell> cells;  // by (row, column)
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), d(std::make_unique<Private>()) {
  d->footer = new QWidget(this);
  d->footer->setObjectName(QStringLiteral("footer"));
  d->footer->installEventFilter(this);
  d->footer->hide();
  const auto repaintFooter = qOverload<>(&QWidget::update);
  connect(horizontalHeader(), &QHeaderView::sectionResized, d->footer, repaintFooter);
  connect(horizontalHeader(), &QHeaderView::sectionMoved, d->footer, repaintFooter);
}

DataGrid::~DataGrid() = default;

void DataGrid::setModel(QAbstractItemModel* newModel) {
  if (model()) model()->disconnect(d->footer);
  QTableView::setModel(newModel);
  if (!newModel) return;
  const auto repaintFooter = qOverload<>(&QWidget::update);
  connect(newModel, &QAbstractItemModel::dataChanged, d->footer, repaintFooter);
  connect(newModel, &QAbstractItemModel::modelReset, d->footer, repaintFooter);
  connect(newModel, &QAbstractItemModel::layoutChanged, d->footer, repaintFooter);
  connect(newModel, &QAbstractItemModel::rowsInserted, d->footer, repaintFooter);
  connect(newModel, &QAbstractItemModel::rowsRemoved, d->footer, repaintFooter);
  if (auto* records = qobject_cast<data::RecordsetModel*>(newModel))
    connect(records, &data::RecordsetModel::footersChanged, d->footer, repaintFooter);
}

void DataGrid::setFooterRowCount(int rows) {
  d->rows = qMax(0, rows);
  updateGeometries();
}

int DataGrid::footerRowCount() const { return d->rows; }

void DataGrid::setFooterText(int row, int column, const QString& text) {
  d->cells[{row, column}] = FooterCell{false, text};
  d->footer->update();
}

void DataGrid::showFooterValue(int row, int column) {
  d->cells[{row, column}] = FooterCell{true, {}};
  d->footer->update();
}

QString DataGrid::footerText(int row, int column) const {
  const auto cell = d->cells.find({row, column});
  if (cell == d->cells.end()) return {};
  if (!cell->second.showsValue) return cell->second.text;
  const auto* records = qobject_cast<const data::RecordsetModel*>(model());
  return records ? records->footerText(column) : QString();
}

QRect DataGrid::footerCellRect(int row, int column) const {
  if (row < 0 || row >= d->rows || !model() || column < 0 ||
      column >= model()->columnCount(rootIndex()) || isColumnHidden(column))
    return {};
  const int height = footerRowHeight();
  return {columnViewportPosition(column), viewport()->height() + row * height, columnWidth(column),
          height};
}

int DataGrid::footerRowHeight() const { return verticalHeader()->defaultSectionSize(); }

// The table view sets the viewport margins for its headers each time it lays itself out,
// dropping the bottom margin. Restoring it as soon as the viewport resizes, still inside
// that layout pass, lets the view measure rows and scroll ranges against the viewport that
// the footer leaves.
bool DataGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize) keepRoomForFooter();
  return QTableView::viewportEvent(event);
}

void DataGrid::updateGeometries() {
  QTableView::updateGeometries();
  keepRoomForFooter();  // a hidden viewport gets no resize events
  placeFooter();
}

void DataGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (dx != 0) d->footer->update();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == d->footer && event->type() == QEvent::Paint) {
    paintFooter();
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

void DataGrid::keepRoomForFooter() {
  QMargins margins = viewportMargins();
  const int height = d->rows * footerRowHeight();
  if (margins.bottom() == height) return;
  margins.setBottom(height);
  setViewportMargins(margins);
}

void DataGrid::placeFooter() {
  d->footer->setVisible(d->rows > 0);
  if (d->rows == 0) return;
  const QRect port = viewport()->geometry();
  const int left = verticalHeader()->isHidden() ? port.left() : verticalHeader()->geometry().left();
  d->footer->setGeometry(left, port.bottom() + 1, port.right() + 1 - left,
                         d->rows * footerRowHeight());
  d->footer->raise();
  d->footer->update();
}

void DataGrid::paintFooter() {
  QWidget& strip = *d->footer;
  QPainter painter(&strip);
  painter.fillRect(strip.rect(), strip.palette().button());
  QStyleOption option;
  option.initFrom(this);
  const QColor lineColor = QColor::fromRgba(
      static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
  const QPoint viewportToStrip = viewport()->geometry().topLeft() - strip.geometry().topLeft();
  painter.setPen(lineColor);
  // The indicator column's part stays blank; scrolled cells must not run into it.
  if (viewportToStrip.x() > 0)
    painter.drawLine(viewportToStrip.x() - 1, 0, viewportToStrip.x() - 1, strip.height());
  painter.setClipRect(
      QRect(viewportToStrip.x(), 0, strip.width() - viewportToStrip.x(), strip.height()));
  const int columns = model() ? model()->columnCount(rootIndex()) : 0;
  for (int row = 0; row < d->rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QRect cell = footerCellRect(row, column).translated(viewportToStrip);
      if (cell.isEmpty()) continue;
      painter.setPen(lineColor);
      painter.drawLine(cell.topRight(), cell.bottomRight());
      painter.drawLine(cell.bottomLeft(), cell.bottomRight());
      const auto found = d->cells.find({row, column});
      if (found == d->cells.end()) continue;
      // Values are numbers, read against the right edge; texts are labels.
      const Qt::Alignment alignment =
          Qt::AlignVCenter | (found->second.showsValue ? Qt::AlignRight : Qt::AlignLeft);
      const QRect textRect = cell.adjusted(kTextPadding, 0, -kTextPadding - 1, -1);
      painter.setPen(strip.palette().color(QPalette::ButtonText));
      painter.drawText(
          textRect, alignment,
          fontMetrics().elidedText(footerText(row, column), Qt::ElideRight, textRect.width()));
    }
  }
}

}  // namespace qor::ui
