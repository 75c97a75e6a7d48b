#pragma once

#include <QByteArray>
#include <functional>

#include "platform/office/ExportTable.h"

class QAbstractItemModel;
class QTableView;

namespace qor::data {
class ColumnValues;
class Recordset;
}  // namespace qor::data

namespace qor::ui {

// Which rows and columns of a grid are exported.
enum class GridPart {
  // Every row and every visible column.
  Whole,
  // The selected rows when more than one whole row is selected; the rows and columns of a
  // rectangular block of two or more selected cells; otherwise (nothing, one row or one
  // cell selected) the whole grid.
  Selection,
};

// The plain text of a rich-text memo (RTF bytes), for the grids that show such fields.
using RichTextReader = std::function<QString(const QByteArray& rtf)>;

// What a grid shows, read from its view and model at construction: the visible columns
// in their on-screen order with their titles and widths, the rows in their order, each
// cell's display text (DisplayRole) and value (EditRole). Picture columns (a DataGrid's
// picture cells, or fields holding pictures and other large objects of a RecordsetModel)
// are marked so. With a RichTextReader, the text of a rich-text memo field is its plain
// text. The view and its model must outlive the table.
class GridExportTable final : public office::ExportTable {
 public:
  GridExportTable(const QTableView& grid, GridPart part, RichTextReader richText = {});

  QList<office::ExportColumn> columns() const override { return columns_; }
  int rowCount() const override { return int(rows_.size()); }
  QString text(int row, int column) const override;
  QVariant value(int row, int column) const override;
  // The fields of a RecordsetModel straight from the Recordset's column store, apart from
  // calculated fields (whose text a window may compute in its model), rich-text memos read
  // through the RichTextReader, and the record being edited.
  std::optional<office::TypedCell> typedValue(int row, int column) const override;
  QStringView shownText(int row, int column, QString& scratch) const override;

 private:
  // The row of the column store that a table row reads, or -1.
  int storedRow(int row) const;

  const QAbstractItemModel* model_;
  const data::Recordset* records_ = nullptr;
  QList<const data::ColumnValues*> storedColumns_;  // per column, nullptr for none
  QList<int> rows_;                                 // model rows
  QList<int> modelColumns_;                         // model column of each exported column
  QList<office::ExportColumn> columns_;
  QList<bool> richTextColumns_;
  RichTextReader richText_;
};

}  // namespace qor::ui
