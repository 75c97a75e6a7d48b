#include "platform/ui/RowIndicatorHeader.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionHeader>
#include <QTableView>

namespace qor::ui {

RowIndicatorHeader::RowIndicatorHeader(QTableView& grid)
    : QHeaderView(Qt::Vertical, &grid), grid_(grid) {
  setSectionResizeMode(QHeaderView::Fixed);
  setFixedWidth(16);
  grid.setVerticalHeader(this);
}

void RowIndicatorHeader::setSelectionModel(QItemSelectionModel* selectionModel) {
  QHeaderView::setSelectionModel(selectionModel);
  if (selectionModel)
    connect(selectionModel, &QItemSelectionModel::currentRowChanged, viewport(),
            qOverload<>(&QWidget::update));
}

void RowIndicatorHeader::paintSection(QPainter* painter, const QRect& rect,
                                      int logicalIndex) const {
  QStyleOptionHeader option;
  initStyleOption(&option);
  option.rect = rect;
  option.section = logicalIndex;
  style()->drawControl(QStyle::CE_Header, &option, painter, this);
  if (grid_.currentIndex().row() != logicalIndex) return;
  const QRectF box = QRectF(rect).adjusted(4, 0, -4, 0);
  const double half = qMin(box.width(), box.height()) / 2 - 1;
  const QPointF centre = box.center();
  const QPolygonF triangle({centre + QPointF(-half / 2, -half), centre + QPointF(half / 2, 0),
                            centre + QPointF(-half / 2, half)});
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(palette().color(QPalette::WindowText));
  painter->drawPolygon(triangle);
  painter->restore();
}

}  // namespace qor::ui
