/*
 * Exports an ExportTable as an .xls file through XlsWriter: the size is checked first, titles and
 * widths go to row 0 and each table row one row lower, then the file is saved. Numeric values of
 * Value columns stay numbers; every other cell gets documentText.
 */
#include "platform/office/XlsTableWriter.h"

#include "platform/data/DataError.h"
#include "platform/data/VariantTypes.h"
#include "platform/office/ExportTable.h"
#include "platform/office/XlsWriter.h"

namespace qor::office {

namespace {

// Shared by the size check and a failed save, so both messages end with the same advice.
[[noreturn]] void tooLargeForXls(const QString& reason) {
  throw data::DataError(
      reason + QStringLiteral("请改为导出Excel工作簿(*.xlsx)，它可容纳1048576行。"),
      data::DataErrorKind::NotSupported);
}

}  // namespace

QString writeXlsTable(const ExportTable& table, const QString& path) {
  const QList<ExportColumn> columns = table.columns();
  // Checked before any cell is set, so a table far too large costs nothing.
  if (table.rowCount() + 1 > XlsWriter::kMaxRows || columns.size() > XlsWriter::kMaxColumns)
    tooLargeForXls(
        QStringLiteral("Excel文档(*.xls)最多容纳%1行（含标题行）、%2列，要导出的数据有%3行、%4列。")
            .arg(XlsWriter::kMaxRows)
            .arg(XlsWriter::kMaxColumns)
            .arg(table.rowCount() + 1)
            .arg(columns.size()));
  XlsWriter writer;
  for (int column = 0; column < columns.size(); ++column) {
    writer.setCell(0, column, columns[column].title);
    if (columns[column].widthInCharacters > 0)
      writer.setColumnWidth(column, columns[column].widthInCharacters);
  }
  for (int row = 0; row < table.rowCount(); ++row) {
    for (int column = 0; column < columns.size(); ++column) {
      const QVariant value = table.value(row, column);
      // Row + 1 skips the title row: 65535 table rows end at sheet row 65535, the last one the
      // check lets through.
      writer.setCell(row + 1, column,
                     columns[column].kind == ExportColumnKind::Value && data::isNumberVariant(value)
                         ? value
                         : QVariant(documentText(table, columns[column], row, column)));
    }
  }
  if (writer.save(path)) return writer.warningString();
  // Rows and columns were checked above, so the format limit hit here is the stream size.
  if (writer.exceededFormat()) tooLargeForXls(writer.errorString());
  throw data::DataError(writer.errorString(), data::DataErrorKind::CannotOpen);
}

}  // namespace qor::office
