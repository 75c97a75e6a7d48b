#include "platform/ui/GridCellDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>

#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/DataGrid.h"

namespace qor::ui {

namespace {

// Attachments stored with these extensions are pictures and drawn as such.
bool isPictureExtension(const QString& extension) {
  const QString upper = extension.trimmed().toUpper();
  return upper == QLatin1String(".BMP") || upper == QLatin1String(".JPG") ||
         upper == QLatin1String(".JPGE");
}

bool isEmptyValue(const QVariant& value) { return value.isNull() || value.toByteArray().isEmpty(); }

// The widest text of a date, time or date-and-time field, so that its editor shows it whole.
QString widestDateText(data::FieldKind kind) {
  switch (kind) {
    case data::FieldKind::Date:
      return QStringLiteral("0000-00-00");
    case data::FieldKind::Time:
      return QStringLiteral("00:00:00");
    default:
      return QStringLiteral("0000-00-00 00:00:00");
  }
}

const data::Field* fieldOf(const QModelIndex& index) {
  const auto* records = qobject_cast<const data::RecordsetModel*>(index.model());
  if (!records) return nullptr;
  const int field = records->fieldIndexOfColumn(index.column());
  return field < 0 ? nullptr : &records->recordset().field(field);
}

}  // namespace

GridCellDelegate::GridCellDelegate(DataGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  const int column = index.column();
  if (grid_.columnAccess(column) == ColumnAccess::ReadOnly)
    option->backgroundBrush = DataGrid::readOnlyColor();
  else if (grid_.alternateRowColor().isValid() && index.row() % 2 == 0)
    option->backgroundBrush = grid_.alternateRowColor();  // the 1st, 3rd, ... record

  const CellKind kind = grid_.cellKind(column);
  if (kind == CellKind::Link) {
    option->font.setUnderline(true);
    option->palette.setColor(QPalette::Text, Qt::blue);
  } else if (kind == CellKind::Picture || kind == CellKind::Attachment) {
    option->text = shownText(index);
    option->features |= QStyleOptionViewItem::HasDisplay;
  }
}

// The size of a cell of plain text follows from its text and the parts it shows alone.
QSize GridCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  if (!measured_ || grid_.cellKind(index.column()) != CellKind::Text ||
      index.data(Qt::FontRole).isValid() || index.data(Qt::SizeHintRole).isValid())
    return QStyledItemDelegate::sizeHint(option, index);
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  if (cell.features &
      (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator))
    return QStyledItemDelegate::sizeHint(option, index);
  const std::pair<QString, int> key(cell.text, int(cell.features));
  if (const auto found = measured_->constFind(key); found != measured_->cend()) return *found;
  const QSize size = QStyledItemDelegate::sizeHint(option, index);
  measured_->insert(key, size);
  return size;
}

QString GridCellDelegate::shownText(const QModelIndex& index) const {
  const QVariant value = index.data(Qt::EditRole);
  switch (grid_.cellKind(index.column())) {
    case CellKind::Text:
    case CellKind::Link:
      break;
    case CellKind::Picture:
      return isEmptyValue(value) ? QString() : QStringLiteral("包含附件,双击打开!");
    case CellKind::Attachment:
      return isEmptyValue(value) ? QStringLiteral("无附件")
                                 : QStringLiteral("包含附件:(%1)")
                                       .arg(grid_.attachmentExtension(index.row(), index.column()));
  }
  return displayText(index.data(Qt::DisplayRole), QLocale());
}

QPixmap GridCellDelegate::cellPicture(const QModelIndex& index) const {
  const CellKind kind = grid_.cellKind(index.column());
  if (kind == CellKind::Attachment &&
      !isPictureExtension(grid_.attachmentExtension(index.row(), index.column())))
    return {};
  if (kind != CellKind::Picture && kind != CellKind::Attachment) return {};
  const QByteArray bytes = index.data(Qt::EditRole).toByteArray();
  if (bytes.isEmpty()) return {};
  // Decoded once while the cache holds it, not on every repaint of a scrolling grid.
  const QString key = QStringLiteral("qor-grid-picture-%1-%2").arg(qHash(bytes)).arg(bytes.size());
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    picture = QPixmap::fromImage(QImage::fromData(bytes));
    QPixmapCache::insert(key, picture);
  }
  return picture;
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const QPixmap picture = cellPicture(index);
  if (picture.isNull()) {
    QStyledItemDelegate::paint(painter, option, index);
  } else {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    grid_.style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, &grid_);
    // Stretched to the cell, a pixel in from its edges.
    painter->drawPixmap(option.rect.adjusted(1, 1, -1, -1), picture);
  }
  paintGridLines(painter, option);
}

void GridCellDelegate::paintGridLines(QPainter* painter, const QStyleOptionViewItem& option) const {
  const GridLines lines = grid_.gridLines();
  if (lines != GridLines::Horizontal && lines != GridLines::Vertical) return;
  QStyleOption styleOption;
  styleOption.initFrom(&grid_);
  painter->save();
  painter->setPen(QColor::fromRgba(static_cast<QRgb>(
      grid_.style()->styleHint(QStyle::SH_Table_GridLineColor, &styleOption, &grid_))));
  const QRect& rect = option.rect;
  if (lines == GridLines::Horizontal)
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  else
    painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->restore();
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                        const QModelIndex& index) const {
  const QStringList items = grid_.pickList(index.column());
  if (items.isEmpty()) {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("cellEditor"));
    editor->setFrame(false);
    return editor;
  }
  auto* editor = new QComboBox(parent);
  editor->setObjectName(QStringLiteral("pickList"));
  editor->setEditable(grid_.pickListEntry(index.column()) == PickListEntry::FreeText);
  editor->addItems(items);
  return editor;
}

QString GridCellDelegate::editText(const QModelIndex& index) const {
  const QVariant value = index.data(Qt::EditRole);
  const data::Field* field = fieldOf(index);
  return field ? data::formatFieldValue(*field, value, true) : value.toString();
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* text = qobject_cast<QLineEdit*>(editor)) {
    text->setText(editText(index));
    return;
  }
  auto* pickList = qobject_cast<QComboBox*>(editor);
  if (!pickList) return QStyledItemDelegate::setEditorData(editor, index);
  const QString value = index.data(Qt::EditRole).toString();
  if (pickList->isEditable())
    pickList->setCurrentText(value);
  else
    pickList->setCurrentIndex(pickList->findText(value));
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  QString text;
  if (auto* line = qobject_cast<QLineEdit*>(editor))
    text = line->text();
  else if (auto* pickList = qobject_cast<QComboBox*>(editor))
    text = pickList->currentText();
  else
    return QStyledItemDelegate::setModelData(editor, model, index);
  // A cell left as it was opened is not written: an empty one stays null and the record is
  // not changed by passing through it.
  const QString opened =
      qobject_cast<QLineEdit*>(editor) ? editText(index) : index.data(Qt::EditRole).toString();
  if (text == opened) {
    lastWriteTaken_ = true;
    return;
  }
  lastWriteTaken_ = model->setData(index, text, Qt::EditRole);
}

int GridCellDelegate::editorWidth(const QWidget& editor, const QModelIndex& index) const {
  const data::Field* field = fieldOf(index);
  if (!field || !data::isDateKind(field->kind)) return 0;
  const QString widest = widestDateText(field->kind);
  return editor.fontMetrics().horizontalAdvance(widest) +
         editor.fontMetrics().averageCharWidth() * 2;
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
  QStyledItemDelegate::updateEditorGeometry(editor, option, index);
  const int width = editorWidth(*editor, index);
  if (editor->width() < width) editor->resize(width, editor->height());
}

bool GridCellDelegate::writeEditor(QWidget* editor) {
  lastWriteTaken_ = true;
  emit commitData(editor);
  return lastWriteTaken_;
}

void GridCellDelegate::commitAndClose(QWidget* editor, EndEditHint hint) {
  emit closeEditor(editor, writeEditor(editor) ? hint : NoHint);
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  if (!editor || event->type() != QEvent::KeyPress)
    return QStyledItemDelegate::eventFilter(object, event);
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      commitAndClose(editor, NoHint);
      if (lastWriteTaken_) emit grid_.enterPressed();
      return true;
    case Qt::Key_Tab:
      commitAndClose(editor, EditNextItem);
      return true;
    case Qt::Key_Backtab:
      commitAndClose(editor, EditPreviousItem);
      return true;
    default:
      return QStyledItemDelegate::eventFilter(object, event);
  }
}

}  // namespace qor::ui
