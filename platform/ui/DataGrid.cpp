#include "platform/ui/DataGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>
#include <map>
#include <optional>
#include <utility>

#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/GridCellDelegate.h"
#include "platform/ui/GridHeader.h"

namespace qor::ui {

namespace {

struct FooterCell {
  bool showsValue = false;
  QString text;
  std::optional<data::RecordsetModel::FooterKind> kind;  // none: the column's own
};

struct ColumnSettings {
  ColumnAccess access = ColumnAccess::Editable;
  std::optional<CellKind> kind;  // unset: from the field's kind
  QString extensionField;
  QStringList pickList;
  PickListEntry pickListEntry = PickListEntry::FreeText;
};

constexpr int kTextPadding = 2;

bool holdsPictures(data::FieldKind kind) {
  return kind == data::FieldKind::Graphic || kind == data::FieldKind::Blob ||
         kind == data::FieldKind::TypedBinary;
}

}  // namespace

struct DataGrid::Private {
  QWidget* footer = nullptr;  // the strip under the viewport that the grid paints
  int rows = 0;
  std::map<std::pair<int, int>, FooterCell> cells;  // by (row, column)
  GridHeader* titles = nullptr;
  std::map<int, ColumnSettings> columns;
  QColor alternateRowColor;
  GridLines gridLines = GridLines::Both;

  const ColumnSettings& column(int column) const {
    static const ColumnSettings defaults;
    const auto found = columns.find(column);
    return found == columns.end() ? defaults : found->second;
  }
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), d(std::make_unique<Private>()) {
  d->titles = new GridHeader(this);
  setHorizontalHeader(d->titles);
  // A title click sorts (or does nothing); it does not select the column.
  disconnect(d->titles, SIGNAL(sectionPressed(int)), this, SLOT(selectColumn(int)));
  disconnect(d->titles, SIGNAL(sectionEntered(int)), this, SLOT(_q_selectColumn(int)));
  connect(d->titles, &GridHeader::sortRequested, this, &DataGrid::sortRequested);
  connect(d->titles, &GridHeader::sortCleared, this, &DataGrid::sortCleared);
  setItemDelegate(new GridCellDelegate(*this));
  connect(this, &QAbstractItemView::clicked, this, &DataGrid::cellClicked);
  connect(this, &QAbstractItemView::doubleClicked, this, &DataGrid::cellDoubleClicked);
  d->footer = new QWidget(this);
  d->footer->setObjectName(QStringLiteral("footer"));
  d->footer->installEventFilter(this);
  d->footer->hide();
  const auto repaintFooter = qOverload<>(&QWidget::update);
  connect(horizontalHeader(), &QHeaderView::sectionResized, d->footer, repaintFooter);
  connect(horizontalHeader(), &QHeaderView::sectionMoved, d->footer, repaintFooter);
}

DataGrid::~DataGrid() = default;

int DataGrid::sizeHintForColumn(int column) const {
  auto* cells = qobject_cast<GridCellDelegate*>(itemDelegate());
  if (!cells) return QTableView::sizeHintForColumn(column);
  cells->startMeasuringColumn();
  const int width = QTableView::sizeHintForColumn(column);
  cells->stopMeasuringColumn();
  return width;
}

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
  // A deeper or shallower title changes the header's height.
  connect(newModel, &QAbstractItemModel::headerDataChanged, this, &DataGrid::updateGeometries);
  connect(newModel, &QAbstractItemModel::modelReset, this, &DataGrid::updateGeometries);
  if (auto* records = qobject_cast<data::RecordsetModel*>(newModel)) {
    connect(records, &data::RecordsetModel::footersChanged, d->footer, repaintFooter);
    connect(records, &data::RecordsetModel::footersChanged, this, &DataGrid::fitColumnsToFooters);
  }
}

void DataGrid::setFooterRowCount(int rows) {
  d->rows = qMax(0, rows);
  updateGeometries();
}

int DataGrid::footerRowCount() const { return d->rows; }

void DataGrid::setFooterText(int row, int column, const QString& text) {
  d->cells[{row, column}] = FooterCell{false, text, std::nullopt};
  d->footer->update();
}

void DataGrid::showFooterValue(int row, int column) {
  d->cells[{row, column}] = FooterCell{true, {}, std::nullopt};
  d->footer->update();
}

void DataGrid::showFooterValue(int row, int column, data::RecordsetModel::FooterKind kind) {
  d->cells[{row, column}] = FooterCell{true, {}, kind};
  d->footer->update();
}

int DataGrid::footerWidthHint(int column) const {
  int width = 0;
  for (int row = 0; row < d->rows; ++row) {
    const QString text = footerText(row, column);
    if (!text.isEmpty())
      width = qMax(width, fontMetrics().horizontalAdvance(text) + 2 * kTextPadding + 1);
  }
  return width;
}

void DataGrid::fitColumnsToFooters() {
  if (!model() || d->rows == 0) return;
  for (int column = 0; column < model()->columnCount(rootIndex()); ++column) {
    if (isColumnHidden(column)) continue;
    const int needed = footerWidthHint(column);
    if (columnWidth(column) < needed) setColumnWidth(column, needed);
  }
}

QString DataGrid::footerText(int row, int column) const {
  const auto cell = d->cells.find({row, column});
  if (cell == d->cells.end()) return {};
  if (!cell->second.showsValue) return cell->second.text;
  const auto* records = qobject_cast<const data::RecordsetModel*>(model());
  if (!records) return {};
  const auto& kind = cell->second.kind;
  return kind ? records->footerText(column, *kind) : records->footerText(column);
}

QRect DataGrid::footerCellRect(int row, int column) const {
  if (row < 0 || row >= d->rows || !model() || column < 0 ||
      column >= model()->columnCount(rootIndex()) || isColumnHidden(column))
    return {};
  const int height = footerRowHeight();
  return {columnViewportPosition(column), viewport()->height() + row * height, columnWidth(column),
          height};
}

void DataGrid::setColumnAccess(int column, ColumnAccess access) {
  d->columns[column].access = access;
  viewport()->update();
}

ColumnAccess DataGrid::columnAccess(int column) const { return d->column(column).access; }

QColor DataGrid::readOnlyColor() { return QColor(0xC0, 0xC0, 0xC0); }

void DataGrid::setPickList(int column, const QStringList& items, PickListEntry entry) {
  ColumnSettings& settings = d->columns[column];
  settings.pickList = items;
  settings.pickListEntry = entry;
}

QStringList DataGrid::pickList(int column) const { return d->column(column).pickList; }

PickListEntry DataGrid::pickListEntry(int column) const { return d->column(column).pickListEntry; }

void DataGrid::setLinkColumn(int column) {
  d->columns[column].kind = CellKind::Link;
  viewport()->update();
}

void DataGrid::setPictureColumn(int column) {
  d->columns[column].kind = CellKind::Picture;
  viewport()->update();
}

void DataGrid::setAttachmentColumn(int column, const QString& extensionField) {
  ColumnSettings& settings = d->columns[column];
  settings.kind = CellKind::Attachment;
  settings.extensionField = extensionField;
  viewport()->update();
}

CellKind DataGrid::cellKind(int column) const {
  if (const auto& kind = d->column(column).kind) return *kind;
  const auto* records = qobject_cast<const data::RecordsetModel*>(model());
  if (!records) return CellKind::Text;
  const int field = records->fieldIndexOfColumn(column);
  if (field < 0) return CellKind::Text;
  return holdsPictures(records->recordset().field(field).kind) ? CellKind::Picture : CellKind::Text;
}

QString DataGrid::attachmentExtension(int row, int column) const {
  const auto* records = qobject_cast<const data::RecordsetModel*>(model());
  if (!records) return {};
  const data::Recordset& recordset = records->recordset();
  const int field = recordset.fieldIndex(d->column(column).extensionField);
  if (field < 0) return {};
  return recordset.valueAt(row, field).toString().trimmed();
}

void DataGrid::clearColumnSettings() {
  d->columns.clear();
  d->titles->clearTitleButtons();
  viewport()->update();
}

void DataGrid::setAlternateRowColor(const QColor& color) {
  d->alternateRowColor = color;
  viewport()->update();
}

QColor DataGrid::alternateRowColor() const { return d->alternateRowColor; }

void DataGrid::setGridLines(GridLines lines) {
  d->gridLines = lines;
  // The view draws both kinds of line itself; the delegate draws a single kind.
  setShowGrid(lines == GridLines::Both);
  viewport()->update();
}

GridLines DataGrid::gridLines() const { return d->gridLines; }

void DataGrid::setTitleButton(int column, TitleButton button) {
  d->titles->setTitleButton(column, button);
}

TitleButton DataGrid::titleButton(int column) const { return d->titles->titleButton(column); }

void DataGrid::setSortMarker(int column, SortMarker marker) {
  d->titles->setSortMarker(column, marker);
}

SortMarker DataGrid::sortMarker(int column) const { return d->titles->sortMarker(column); }

QStringList DataGrid::titleParts(int column) const { return d->titles->titleParts(column); }

QRect DataGrid::titleBandRect(int column, int level) const {
  return d->titles->bandRect(column, level);
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (index.isValid()) {
    // Only the current row is edited. A double click whose first click the owner moved
    // back (a record that could not be left stays current) would otherwise open an editor
    // on the row clicked, and what is typed there would go into a record nobody chose.
    if (index.row() != currentIndex().row()) return false;
    const int column = index.column();
    if (columnAccess(column) == ColumnAccess::ReadOnly) return false;
    switch (cellKind(column)) {
      case CellKind::Text:
        break;
      case CellKind::Link:  // a click opens the link; only the keyboard edits it
        if (trigger != EditKeyPressed && trigger != AnyKeyPressed) return false;
        break;
      case CellKind::Picture:
      case CellKind::Attachment:
        return false;  // the owner fills them on pictureRequested / attachmentRequested
    }
  }
  return QTableView::edit(index, trigger, event);
}

bool DataGrid::closeCellEditor(TypedText text) {
  if (!isEditingCell()) return true;
  QWidget* editor = indexWidget(currentIndex());
  if (!editor) return true;
  auto* cells = qobject_cast<GridCellDelegate*>(itemDelegateForIndex(currentIndex()));
  const bool taken = text == TypedText::Drop || !cells || cells->writeEditor(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
  return taken;
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  const QModelIndex next = QTableView::moveCursor(action, modifiers);
  if (!current.isValid() || !next.isValid() || (action != MoveNext && action != MovePrevious))
    return next;
  const QHeaderView* header = horizontalHeader();
  const auto place = [header](const QModelIndex& index) {
    return std::pair(index.row(), header->visualIndex(index.column()));
  };
  const bool wrapped =
      action == MoveNext ? place(next) <= place(current) : place(next) >= place(current);
  return wrapped ? current : next;
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emit enterPressed();
  QTableView::keyPressEvent(event);
  // Tab on the last cell (Shift+Tab on the first) stays in the grid rather than moving the
  // focus on to the next control of the window.
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (tab && tabKeyNavigation()) event->accept();
}

void DataGrid::cellClicked(const QModelIndex& index) {
  if (cellKind(index.column()) == CellKind::Link) emit linkActivated(index.row(), index.column());
}

void DataGrid::cellDoubleClicked(const QModelIndex& index) {
  switch (cellKind(index.column())) {
    case CellKind::Picture:
      emit pictureRequested(index.row(), index.column());
      break;
    case CellKind::Attachment:
      emit attachmentRequested(index.row(), index.column());
      break;
    case CellKind::Text:
    case CellKind::Link:
      break;
  }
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
  if (watched == d->footer && event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const auto [row, column] = footerCellAt(help->pos());
    const QString text = row < 0 ? QString() : footerText(row, column);
    if (text.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), text, d->footer);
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

std::pair<int, int> DataGrid::footerCellAt(const QPoint& stripPoint) const {
  const QPoint point =
      stripPoint + d->footer->geometry().topLeft() - viewport()->geometry().topLeft();
  const int columns = model() ? model()->columnCount(rootIndex()) : 0;
  for (int row = 0; row < d->rows; ++row)
    for (int column = 0; column < columns; ++column)
      if (footerCellRect(row, column).contains(point)) return {row, column};
  return {-1, -1};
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
