#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

namespace qor::ui {

class DataGrid;

// Draws and edits the cells of a DataGrid as its column settings say: silver read-only
// cells, the alternate row colour, blue underlined links, pictures and attachment notes,
// the chosen grid lines; a combo box over a column's pick list.
class GridCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit GridCellDelegate(DataGrid& grid);

  // What the cell reads: the model's text, or for picture and attachment cells the note
  // that stands for their value.
  QString shownText(const QModelIndex& index) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  // The picture a Picture or Attachment cell is drawn as; null when it shows text.
  QPixmap cellPicture(const QModelIndex& index) const;
  void paintGridLines(QPainter* painter, const QStyleOptionViewItem& option) const;

  DataGrid& grid_;
};

}  // namespace qor::ui
