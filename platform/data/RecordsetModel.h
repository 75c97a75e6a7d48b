#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <optional>

namespace qor::data {

class DataError;
class Recordset;

// A Recordset shown in QTableView-based grids: one column per visible field, DisplayRole
// the display text, EditRole the value; edits go through the Recordset (edit, setValue,
// post). A post, insert or delete changes, adds or removes its one row, so a view keeps its
// current cell and selection; reloading, filtering and sorting reset the model. The model
// shares the Recordset with whoever else holds it and keeps it alive while it shows it.
class RecordsetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum class FooterKind { None, Sum, Average, Count };

  // `recordset` must not be null.
  explicit RecordsetModel(std::shared_ptr<Recordset> recordset, QObject* parent = nullptr);
  ~RecordsetModel() override;

  Recordset& recordset() const;
  // The field shown in a column.
  int fieldIndexOfColumn(int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The display label of the field.
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // The title-click sort marker of a column; nullopt clears it.
  void setSortIndicator(int column, std::optional<Qt::SortOrder> order);
  std::optional<Qt::SortOrder> sortIndicator(int column) const;

  // The footer kind of a column, for a grid with one footer row.
  void setFooter(int column, FooterKind kind);
  FooterKind footer(int column) const;
  // Computed from the visible rows over the non-null values (Sum, Average, Count), the
  // record being edited with its typed values; null for FooterKind::None and for the
  // average of no values. Without a kind, the column's own. The totals are made once and
  // then follow each post, insert and delete by the row's difference; reloading,
  // filtering and sorting make them again.
  QVariant footerValue(int column) const;
  QVariant footerValue(int column, FooterKind kind) const;
  // The footer value as a grid shows it: sums and averages in the field's display format
  // (an average of whole numbers keeps its fraction), counts as plain numbers.
  QString footerText(int column) const;
  QString footerText(int column, FooterKind kind) const;

  // Re-reads the fields' visibility and labels after a window changed them (a reset).
  void refreshFields();

 protected:
  // The row's field already holds the value as an editor hands it back (a cell left
  // unchanged): nothing is to be written and the cursor stays where it is.
  bool holdsValue(int row, int field, const QVariant& value) const;

 signals:
  // The Recordset's current record moved to this row (-1: none).
  void currentRowChanged(int row);
  // The rows or their values changed, so the footer values must be drawn again.
  void footersChanged();
  // A write made through setData failed (shown by the grid).
  void writeFailed(const qor::data::DataError& error);

 private:
  // Any row may differ: the footer totals are made again when next asked.
  void totalsStale();

  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace qor::data
