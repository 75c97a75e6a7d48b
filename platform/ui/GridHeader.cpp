#include "platform/ui/GridHeader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace qor::ui {

namespace {

const QChar kBandSeparator = QLatin1Char('|');

}  // namespace

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setSectionsClickable(true);
  connect(this, &QHeaderView::sectionClicked, this, &GridHeader::titleClicked);
}

void GridHeader::setTitleButton(int column, TitleButton button) {
  if (button == TitleButton::Sort)
    sortingColumns_.insert(column);
  else
    sortingColumns_.remove(column);
}

TitleButton GridHeader::titleButton(int column) const {
  return sortingColumns_.contains(column) ? TitleButton::Sort : TitleButton::None;
}

void GridHeader::clearTitleButtons() { sortingColumns_.clear(); }

void GridHeader::setSortMarker(int column, SortMarker marker) {
  if (marker == SortMarker::None && column != markedColumn_) return;
  markedColumn_ = marker == SortMarker::None ? -1 : column;
  marker_ = marker;
  viewport()->update();
}

SortMarker GridHeader::sortMarker(int column) const {
  return column == markedColumn_ ? marker_ : SortMarker::None;
}

QStringList GridHeader::titleParts(int column) const {
  if (!model()) return {};
  return model()
      ->headerData(column, orientation(), Qt::DisplayRole)
      .toString()
      .split(kBandSeparator);
}

int GridHeader::bandCount() const {
  qsizetype bands = 1;
  for (int column = 0; column < count(); ++column)
    if (!isSectionHidden(column)) bands = qMax(bands, titleParts(column).size());
  return static_cast<int>(bands);
}

int GridHeader::bandHeight() const {
  return qMax(QHeaderView::sizeHint().height(), fontMetrics().height() + 4);
}

QSize GridHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  size.setHeight(bandHeight() * bandCount());
  return size;
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const {
  QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
  // Room for the marker as the style draws it beside the title (what QHeaderView adds
  // while its own indicator is shown), so that marking the column never covers its title.
  if (sectionsClickable() && !isSortIndicatorShown()) {
    QStyleOptionHeader option;
    initStyleOption(&option);
    size.rwidth() += size.height() + style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
  }
  const QStringList parts = titleParts(logicalIndex);
  if (parts.size() < 2) return size;
  const QFontMetrics metrics = fontMetrics();
  size.setWidth(size.width() - metrics.horizontalAdvance(parts.join(kBandSeparator)) +
                metrics.horizontalAdvance(parts.last()));
  return size;
}

bool GridHeader::sharesBand(int column, int neighbour, int level) const {
  const QStringList own = titleParts(column);
  const QStringList other = titleParts(neighbour);
  // A title's last part is its own; only the parts above it are shared.
  if (own.size() <= level + 1 || other.size() <= level + 1) return false;
  return own.mid(0, level + 1) == other.mid(0, level + 1);
}

QRect GridHeader::bandRect(int column, int level) const {
  const int height = bandHeight();
  const int top = level * height;
  if (level >= titleParts(column).size() - 1)
    return {sectionViewportPosition(column), top, sectionSize(column), viewport()->height() - top};
  int first = column;
  int last = column;
  const auto widen = [&](int step, int& edge) {
    for (int visual = visualIndex(column) + step; visual >= 0 && visual < count(); visual += step) {
      const int neighbour = logicalIndex(visual);
      if (isSectionHidden(neighbour)) continue;
      if (!sharesBand(column, neighbour, level)) break;
      edge = neighbour;
    }
  };
  widen(-1, first);
  widen(+1, last);
  const int left = sectionViewportPosition(first);
  return {left, top, sectionViewportPosition(last) + sectionSize(last) - left, height};
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const QStringList parts = titleParts(logicalIndex);
  painter->save();
  // A shared band is drawn piecewise, each section painting its own part of it.
  painter->setClipRect(rect, Qt::IntersectClip);
  for (int level = 0; level < parts.size(); ++level) {
    drawTitle(painter, bandRect(logicalIndex, level), logicalIndex, parts.at(level),
              level == parts.size() - 1);
  }
  painter->restore();
}

void GridHeader::drawTitle(QPainter* painter, const QRect& rect, int column, const QString& text,
                           bool isLeaf) const {
  QStyleOptionHeader option;
  initStyleOption(&option);
  option.rect = rect;
  option.section = column;
  option.text = text;
  option.textAlignment = isLeaf ? defaultAlignment() : Qt::AlignCenter;
  if (isLeaf && column == markedColumn_) {
    // The style's "up" indicator is an upward triangle.
    option.sortIndicator = marker_ == SortMarker::Ascending ? QStyleOptionHeader::SortUp
                                                            : QStyleOptionHeader::SortDown;
  } else if (isLeaf && isSortIndicatorShown() && sortIndicatorSection() == column) {
    option.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                      : QStyleOptionHeader::SortUp;
  }
  style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event) {
  clickModifiers_ = event->modifiers();
  QHeaderView::mouseReleaseEvent(event);
}

void GridHeader::titleClicked(int column) {
  if (!sortingColumns_.contains(column)) return;
  if (clickModifiers_.testFlag(Qt::ControlModifier)) {
    setSortMarker(column, SortMarker::None);
    emit sortCleared(column);
    return;
  }
  const SortMarker next =
      sortMarker(column) == SortMarker::Ascending ? SortMarker::Descending : SortMarker::Ascending;
  setSortMarker(column, next);
  emit sortRequested(column,
                     next == SortMarker::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

}  // namespace qor::ui
