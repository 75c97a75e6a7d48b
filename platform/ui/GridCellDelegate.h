#pragma once

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <optional>
#include <utility>

namespace qor::ui {

class DataGrid;

// Draws and edits the cells of a DataGrid as its column settings say: silver read-only
// cells, the alternate row colour, blue underlined links, pictures and attachment notes,
// the chosen grid lines; a combo box over a column's pick list.
//
// Every other cell is edited as text, the field's edit text over a RecordsetModel, which the
// Recordset reads per the field's kind (a refused text is reported by the model): numbers,
// dates and times are typed the same whatever the locale, and a date editor is wide enough
// for the whole date. Enter and Tab write the text at once, never later from the event
// loop: a message shown while the model takes the text must find the editor still open.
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
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // While the grid sizes one column to its contents, each distinct text of a text column
  // is measured once: laying out a cell's text is most of what sizing a column costs.
  void startMeasuringColumn() { measured_.emplace(); }
  void stopMeasuringColumn() { measured_.reset(); }
  // Hands the editor's text to the view to write into the model; false when refused.
  bool writeEditor(QWidget* editor);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  // The picture a Picture or Attachment cell is drawn as; null when it shows text.
  QPixmap cellPicture(const QModelIndex& index) const;
  void paintGridLines(QPainter* painter, const QStyleOptionViewItem& option) const;

  // The text the editor opens with and the width it needs.
  QString editText(const QModelIndex& index) const;
  int editorWidth(const QWidget& editor, const QModelIndex& index) const;
  // Writes the editor's text and closes it with `hint` when the model took it; a refused
  // text closes the editor where it is (the model has shown why).
  void commitAndClose(QWidget* editor, EndEditHint hint);

  DataGrid& grid_;
  // Whether the model took the last text written (setModelData has no result of its own).
  mutable bool lastWriteTaken_ = true;
  // The sizes of the texts measured so far, by text and the parts a cell shows.
  mutable std::optional<QHash<std::pair<QString, int>, QSize>> measured_;
};

}  // namespace qor::ui
