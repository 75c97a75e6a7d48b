#include "platform/ui/GridExportTable.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>
#include <QTableView>
#include <algorithm>

#include "platform/data/ColumnValues.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/office/StoredTypedCell.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ShownColumns.h"

namespace qor::ui {

namespace {

// About seven pixels to a character of the default font.
constexpr double kPixelsPerCharacter = 7.0;

QList<int> sorted(QSet<int> values) {
  QList<int> list(values.begin(), values.end());
  std::sort(list.begin(), list.end());
  return list;
}

// The rows and model columns of the selection the rule exports; empty lists for the whole
// grid.
struct SelectedPart {
  QList<int> rows;
  QSet<int> columns;
};

SelectedPart selectedPart(const QTableView& grid) {
  const QItemSelectionModel* selection = grid.selectionModel();
  if (!selection) return {};
  const QModelIndexList wholeRows = selection->selectedRows();
  if (wholeRows.size() > 1) {
    QSet<int> rows;
    for (const QModelIndex& index : wholeRows) rows.insert(index.row());
    return {sorted(rows), {}};
  }
  const QModelIndexList cells = selection->selectedIndexes();
  if (cells.size() < 2) return {};
  QSet<int> rows, columns;
  for (const QModelIndex& index : cells) {
    rows.insert(index.row());
    columns.insert(index.column());
  }
  // A block: every cell of its rows and columns is selected, and no other.
  if (qsizetype(rows.size()) * columns.size() != cells.size()) return {};
  if (rows.size() == 1 && columns.size() == grid.model()->columnCount()) return {};  // one row
  return {sorted(rows), columns};
}

bool isPictureColumn(const QTableView& grid, const data::RecordsetModel* records, int column) {
  if (const auto* dataGrid = qobject_cast<const DataGrid*>(&grid))
    return dataGrid->cellKind(column) == CellKind::Picture;
  return records &&
         data::isBlobKind(records->recordset().field(records->fieldIndexOfColumn(column)).kind);
}

bool isTextColumn(const data::RecordsetModel* records, int column) {
  return records &&
         data::isTextKind(records->recordset().field(records->fieldIndexOfColumn(column)).kind);
}

office::ExportColumnKind columnKind(const QTableView& grid, const data::RecordsetModel* records,
                                    int column) {
  if (isPictureColumn(grid, records, column)) return office::ExportColumnKind::Picture;
  return isTextColumn(records, column) ? office::ExportColumnKind::Text
                                       : office::ExportColumnKind::Value;
}

bool isRichTextColumn(const data::RecordsetModel* records, int column) {
  return records && records->recordset().field(records->fieldIndexOfColumn(column)).kind ==
                        data::FieldKind::FmtMemo;
}

const data::ColumnValues* storedValues(const data::RecordsetModel* records, int column) {
  if (!records) return nullptr;
  const int field = records->fieldIndexOfColumn(column);
  if (field < 0 || records->recordset().field(field).calculated) return nullptr;
  return &records->recordset().storedValues(field);
}

}  // namespace

GridExportTable::GridExportTable(const QTableView& grid, GridPart part, RichTextReader richText)
    : model_(grid.model()), richText_(std::move(richText)) {
  if (!model_) return;
  const SelectedPart selected = part == GridPart::Selection ? selectedPart(grid) : SelectedPart{};
  if (selected.rows.isEmpty()) {
    for (int row = 0; row < model_->rowCount(); ++row) rows_.append(row);
  } else {
    rows_ = selected.rows;
  }
  const auto* records = qobject_cast<const data::RecordsetModel*>(model_);
  if (records) records_ = &records->recordset();
  const QHeaderView* header = grid.horizontalHeader();
  for (int column : shownColumns(*header)) {
    if (!selected.columns.isEmpty() && !selected.columns.contains(column)) continue;
    modelColumns_.append(column);
    columns_.append({model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                     columnKind(grid, records, column),
                     header->sectionSize(column) / kPixelsPerCharacter});
    richTextColumns_.append(richText_ && isRichTextColumn(records, column));
    storedColumns_.append(richTextColumns_.last() ? nullptr : storedValues(records, column));
  }
}

QString GridExportTable::text(int row, int column) const {
  const QModelIndex index = model_->index(rows_[row], modelColumns_[column]);
  if (richTextColumns_[column]) return richText_(model_->data(index, Qt::EditRole).toByteArray());
  return model_->data(index, Qt::DisplayRole).toString();
}

QVariant GridExportTable::value(int row, int column) const {
  if (columns_[column].kind == office::ExportColumnKind::Picture) return {};
  return model_->data(model_->index(rows_[row], modelColumns_[column]), Qt::EditRole);
}

int GridExportTable::storedRow(int row) const { return records_->storedRowAt(rows_[row]); }

std::optional<office::TypedCell> GridExportTable::typedValue(int row, int column) const {
  if (const data::ColumnValues* stored = storedColumns_[column]) {
    const int at = storedRow(row);
    if (at >= 0 && stored->state(at) != data::ColumnValues::Foreign)
      return office::storedTypedCell(*stored, at);
  }
  return ExportTable::typedValue(row, column);
}

// A null cell shows nothing and a text cell its text; other cells show their display text.
QStringView GridExportTable::shownText(int row, int column, QString& scratch) const {
  if (const data::ColumnValues* stored = storedColumns_[column]) {
    const int at = storedRow(row);
    if (at >= 0 && stored->state(at) == data::ColumnValues::Null) return {};
    if (at >= 0 && stored->state(at) == data::ColumnValues::Present &&
        stored->cellType() == data::ColumnValues::CellType::Text)
      return stored->textAt(at);
  }
  return ExportTable::shownText(row, column, scratch);
}

}  // namespace qor::ui
