#pragma once

#include <QColor>
#include <QTableView>
#include <memory>

#include "platform/data/RecordsetModel.h"
#include "platform/ui/GridColumnKinds.h"

namespace qor::ui {

// The grid of the data windows: a table view with footer rows under its columns. A footer
// cell shows either fixed text or, over a RecordsetModel, the footer value the model
// computes for its column (sum, average, count), redrawn whenever the rows change.
//
// Column titles are the model's horizontal header data; a title "A|B|C" is drawn as
// stacked bands shared with neighbouring columns whose titles start alike (GridHeader).
// Columns are addressed by model column; their settings stay until clearColumnSettings().
// A footer value is shown whole: its column widens whenever the values change so that the
// text fits, and a footer cell's tooltip is its full text (for a column narrowed by hand).
class DataGrid : public QTableView {
  Q_OBJECT

 public:
  explicit DataGrid(QWidget* parent = nullptr);
  ~DataGrid() override;

  void setModel(QAbstractItemModel* model) override;
  int sizeHintForColumn(int column) const override;
  using QTableView::edit;

  void setFooterRowCount(int rows);
  int footerRowCount() const;
  // The cell shows `text` as it is.
  void setFooterText(int row, int column, const QString& text);
  // The cell shows the model's footer value of its column (RecordsetModel::footerText): the
  // column's own kind, or the kind given, so that sums, averages and counts of one column
  // can stand on rows of their own.
  void showFooterValue(int row, int column);
  void showFooterValue(int row, int column, data::RecordsetModel::FooterKind kind);
  // What the cell shows now; empty for a cell that was given nothing.
  QString footerText(int row, int column) const;
  // A cell editor is open.
  bool isEditingCell() const { return state() == EditingState; }
  // Widens each column whose footer text does not fit it (never narrows one); for a window
  // that has just sized its columns by their contents.
  void fitColumnsToFooters();
  // Ends an open cell editor, writing its text to the model first (Keep) or dropping it.
  // False when the model refused the text; the editor is closed either way.
  enum class TypedText { Keep, Drop };
  bool closeCellEditor(TypedText text);
  // Where the cell is drawn, in viewport coordinates like visualRect(): the footer rows lie
  // just below the viewport. Empty for a hidden column or a cell outside the footer.
  QRect footerCellRect(int row, int column) const;

  // A read-only column refuses edits and is drawn on readOnlyColor().
  void setColumnAccess(int column, ColumnAccess access);
  ColumnAccess columnAccess(int column) const;
  static QColor readOnlyColor();  // silver, $C0C0C0

  // Editing the column offers a combo box with `items`; an empty list drops it.
  void setPickList(int column, const QStringList& items,
                   PickListEntry entry = PickListEntry::FreeText);
  QStringList pickList(int column) const;
  PickListEntry pickListEntry(int column) const;

  // A click on a link cell emits linkActivated and does not edit it.
  void setLinkColumn(int column);
  // A picture cell draws the image it holds, stretched to the cell, or "包含附件,双击打开!"
  // when the value is no image. Over a RecordsetModel, Graphic, Blob and TypedBinary fields
  // are picture columns unless told otherwise. A double click emits pictureRequested.
  void setPictureColumn(int column);
  // An attachment cell shows "包含附件:(.doc)" with the extension kept in `extensionField`
  // of the RecordsetModel's Recordset (a field without a column of its own), or "无附件"
  // when empty; .BMP, .JPG and .JPGE attachments are drawn as pictures. A double click
  // emits attachmentRequested.
  void setAttachmentColumn(int column, const QString& extensionField);
  CellKind cellKind(int column) const;
  QString attachmentExtension(int row, int column) const;

  // Forgets every column's access, pick list, cell kind and title button.
  void clearColumnSettings();

  // Rows with an odd record number (the first, third, ...) are drawn on `color`; an
  // invalid colour turns this off (the default).
  void setAlternateRowColor(const QColor& color);
  QColor alternateRowColor() const;
  void setGridLines(GridLines lines);
  GridLines gridLines() const;

  // Title clicks on a column with a sorting button cycle its marker and emit
  // sortRequested; a Ctrl-click clears the marker and emits sortCleared. The owner sorts.
  void setTitleButton(int column, TitleButton button);
  TitleButton titleButton(int column) const;
  void setSortMarker(int column, SortMarker marker);
  SortMarker sortMarker(int column) const;
  // The parts of a column's title, top band first, and where band `level` is drawn in the
  // header's viewport (a shared band spans its columns).
  QStringList titleParts(int column) const;
  QRect titleBandRect(int column, int level) const;

 signals:
  void linkActivated(int row, int column);
  void pictureRequested(int row, int column);
  void attachmentRequested(int row, int column);
  void sortRequested(int column, Qt::SortOrder order);
  void sortCleared(int column);
  // Enter was pressed on a cell, or in its editor and the model took the text; where the
  // current cell goes next is the owner's to decide.
  void enterPressed();

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  // Tab and Shift+Tab stop at the last and the first cell instead of wrapping round.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent* event) override;
  void updateGeometries() override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  int footerRowHeight() const;
  void keepRoomForFooter();
  void placeFooter();
  void paintFooter();
  // The width the column needs to show every footer text of it whole; 0 without any.
  int footerWidthHint(int column) const;
  // The footer cell under a point of the footer strip; {-1, -1} for none.
  std::pair<int, int> footerCellAt(const QPoint& stripPoint) const;
  void cellClicked(const QModelIndex& index);
  void cellDoubleClicked(const QModelIndex& index);

  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace qor::ui
