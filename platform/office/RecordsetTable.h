#pragma once

#include "platform/office/ExportTable.h"
#include "platform/office/XlsxTableWriter.h"

namespace qor::data {
class Recordset;
}

namespace qor::office {

// A data source as the export writers take it: every field in its order, titled with its
// name (not its caption), and every visible record; pictures and other large objects are
// picture columns, every other cell the field's plain text (no display mask). The
// Recordset must stay open while the table is written.
class RecordsetTable final : public ExportTable {
 public:
  explicit RecordsetTable(const data::Recordset& records) : records_(records) {}

  QList<ExportColumn> columns() const override;
  int rowCount() const override;
  QString text(int row, int column) const override;
  QVariant value(int row, int column) const override;
  // Straight from the Recordset's column store, but for the record being edited.
  std::optional<TypedCell> typedValue(int row, int column) const override;
  QStringView shownText(int row, int column, QString& scratch) const override;

 private:
  const data::Recordset& records_;
};

// The spreadsheet export of a data source: the workbook of RecordsetTable, the field names
// in the first row of "sheet1". TextOnly makes every value a text cell. Returns the
// writer's warning; throws DataError as writeXlsxTable.
QString writeRecordsetWorkbook(const data::Recordset& records, const QString& path,
                               XlsxCells cells = XlsxCells::Typed);

}  // namespace qor::office
