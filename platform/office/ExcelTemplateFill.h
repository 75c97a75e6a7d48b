#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace qor::office {

// The sheet of an Excel template that receives the records, one row each from firstRow.
struct ExcelTemplateSheet {
  QString path;
  QString sheetName;
  int firstRow = 2;
};

// Fills the sheet of an Excel template (.xlsx) and writes the workbook to outputPath.
// rows[i][k] goes to row firstRow + i, column columns[k] (from 1): numbers as numbers,
// texts as texts; an invalid value leaves its cell as the template has it. Every cell from
// (firstRow, 1) to (the last row, the largest column) gets thin lines on all four sides.
// Everything else in the workbook (other sheets, formulas, styles) is kept; formulas are
// worked out again when the workbook is opened, so totals over the rows are right.
// Throws TemplateError with the message for the user: no template file, an Office 97-2003
// workbook (.xls), no workbook, no such sheet, or an output that cannot be written.
void fillExcelTemplate(const ExcelTemplateSheet& sheet, const std::vector<int>& columns,
                       const std::vector<std::vector<QVariant>>& rows, const QString& outputPath);

}  // namespace qor::office
