#pragma once

#include <QTableView>
#include <memory>

namespace qor::ui {

// The grid of the data windows: a table view with footer rows under its columns. A footer
// cell shows either fixed text or, over a RecordsetModel, the footer value the model
// computes for its column (sum, average, count), redrawn whenever the rows change.
class DataGrid : public QTableView {
  Q_OBJECT

 public:
  explicit DataGrid(QWidget* parent = nullptr);
  ~DataGrid() override;

  void setModel(QAbstractItemModel* model) override;

  void setFooterRowCount(int rows);
  int footerRowCount() const;
  // The cell shows `text` as it is.
  void setFooterText(int row, int column, const QString& text);
  // The cell shows the model's footer value of its column (RecordsetModel::footerText).
  void showFooterValue(int row, int column);
  // What the cell shows now; empty for a cell that was given nothing.
  QString footerText(int row, int column) const;
  // Where the cell is drawn, in viewport coordinates like visualRect(): the footer rows lie
  // just below the viewport. Empty for a hidden column or a cell outside the footer.
  QRect footerCellRect(int row, int column) const;

 protected:
  void updateGeometries() override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  int footerRowHeight() const;
  void keepRoomForFooter();
  void placeFooter();
  void paintFooter();

  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace qor::ui
