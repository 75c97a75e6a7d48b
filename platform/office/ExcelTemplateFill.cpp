/*
 * Fills one worksheet of an .xlsx template by editing the package's XML parts in memory, then
 * saves a copy of the template with only the changed parts replaced. fillExcelTemplate checks the
 * file and opens it as a TemplatePackage. It finds the named sheet through the workbook and its
 * relationships, writes the values into that sheet's sheetData, gives the block of written rows
 * bordered styles and marks the workbook for recalculation. The workbook, styles and filled sheet
 * are always written back; another sheet is written back only when dropFormulaResults reports a
 * change in it.
 */
#include "platform/office/ExcelTemplateFill.h"

#include <QFileInfo>
#include <algorithm>
#include <map>

#include "platform/office/BorderedCellStyles.h"
#include "platform/office/TemplateError.h"
#include "platform/office/TemplatePackage.h"
#include "platform/office/WorksheetCells.h"

namespace qor::office {

namespace {

const QString kWorkbookPart = QStringLiteral("xl/workbook.xml");
const QString kStylesPart = QStringLiteral("xl/styles.xml");

// An empty path or one that is not a regular file is rejected before the package is opened; a
// legacy file gets its own message instead of the generic unreadable-package one.
void checkTemplateFile(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isFile())
    throw TemplateError(QStringLiteral("未指定模板文件或模板文件没找到!"));
  if (isLegacyOfficeFile(path))
    throw TemplateError(
        QStringLiteral("Excel 97-2003 格式的模板(*.xls)不能直接填写，请在Excel或LibreOffice中"
                       "把它另存为Excel工作簿(*.xlsx)后重新选择模板: ") +
        path);
}

// A sheet's name as the workbook lists it, and the package path of its XML.
struct Worksheet {
  QString name;
  QString part;
};

// The workbook's worksheets with their parts, in the workbook's order.
std::vector<Worksheet> worksheets(const TemplatePackage& package, pugi::xml_node workbook) {
  const pugi::xml_document relationships =
      package.xml(QStringLiteral("xl/_rels/workbook.xml.rels"));
  std::vector<Worksheet> sheets;
  for (pugi::xml_node sheet : workbook.child("sheets").children("sheet")) {
    for (pugi::xml_attribute a : sheet.attributes()) {
      // The relationship id is matched by the end of the attribute name, so any namespace prefix
      // is accepted.
      if (!QByteArray(a.name()).endsWith(":id")) continue;
      const QString target =
          QString::fromUtf8(relationships.document_element()
                                .find_child_by_attribute("Relationship", "Id", a.value())
                                .attribute("Target")
                                .value());
      // A target starting with "/" is taken from the package root and any other is relative to
      // xl/, e.g. "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml". A sheet whose
      // relationship has no target, or whose part is absent, is left out.
      const QString part = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
      if (!target.isEmpty() && package.has(part))
        sheets.push_back({QString::fromUtf8(sheet.attribute("name").value()), part});
    }
  }
  return sheets;
}

// Asks the spreadsheet program to work out every formula when it opens the workbook: the
// stored results of formulas over the filled cells are those of the empty template.
void recalculateOnOpen(pugi::xml_node workbook) {
  pugi::xml_node calculation = workbook.child("calcPr");
  if (!calculation) {
    pugi::xml_node before;
    // calcPr goes after the last of these children that is present, keeping the workbook schema's
    // element order; when several exist, the later name in the list wins.
    for (const char* name : {"sheets", "functionGroups", "externalReferences", "definedNames"})
      if (workbook.child(name)) before = workbook.child(name);
    calculation = workbook.insert_child_after("calcPr", before);
  }
  // fullCalcOnLoad is added when missing and then set to 1 whether or not it was already there.
  if (!calculation.attribute("fullCalcOnLoad")) calculation.append_attribute("fullCalcOnLoad");
  calculation.attribute("fullCalcOnLoad") = 1;
}

void writeRows(pugi::xml_node sheetData, int firstRow, const std::vector<int>& columns,
               const std::vector<std::vector<QVariant>>& rows) {
  // k stops at the shorter of columns and the record, so a short record leaves the later columns
  // untouched; an invalid value or a column number of 0 or less writes nothing. For firstRow 2 and
  // columns {1, 3}, record 1 goes to cells (3, 1) and (3, 3).
  for (size_t record = 0; record < rows.size(); ++record)
    for (size_t k = 0; k < columns.size() && k < rows[record].size(); ++k)
      if (rows[record][k].isValid() && columns[k] > 0)
        setCellValue(cellAt(sheetData, firstRow + int(record), columns[k]), rows[record][k]);
}

void drawThinLines(pugi::xml_node sheetData, BorderedCellStyles& bordered, int firstRow,
                   int lastRow, int lastColumn) {
  // Every cell in the block is visited, even in columns that receive no value: with firstRow 2,
  // three rows and columns {1, 3}, rows 2 to 4 and columns 1 to 3 get lines. With no rows, lastRow
  // is firstRow - 1 and nothing is drawn.
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = 1; column <= lastColumn; ++column) {
      pugi::xml_node cell = cellAt(sheetData, row, column);
      // A cell without a style index gets an empty one, read as 0, so it takes the bordered form
      // of the default style.
      if (!cell.attribute("s")) cell.append_attribute("s");
      cell.attribute("s") = bordered.bordered(cell.attribute("s").as_uint());
    }
}

}  // namespace

void fillExcelTemplate(const ExcelTemplateSheet& sheet, const std::vector<int>& columns,
                       const std::vector<std::vector<QVariant>>& rows, const QString& outputPath) {
  checkTemplateFile(sheet.path);
  const TemplatePackage package(
      sheet.path,
      QStringLiteral("无法读取 Excel 文件，它已损坏或不是 Excel 工作簿(*.xlsx): ") + sheet.path);
  pugi::xml_document workbook = package.xml(kWorkbookPart);
  const std::vector<Worksheet> sheets = worksheets(package, workbook.document_element());
  // Sheet names are compared without case, as Excel does.
  const auto filled = std::find_if(sheets.begin(), sheets.end(), [&](const Worksheet& w) {
    return w.name.compare(sheet.sheetName, Qt::CaseInsensitive) == 0;
  });
  if (filled == sheets.end())
    throw TemplateError(QStringLiteral("指定的Sheet名:") + sheet.sheetName +
                        QStringLiteral("未发现，请检查！"));
  // The sheet, styles and workbook documents stay in memory until saveCopy; styles is written back
  // because BorderedCellStyles works on its root.
  pugi::xml_document worksheet = package.xml(filled->part);
  pugi::xml_document styles = package.xml(kStylesPart);
  const pugi::xml_node sheetData = worksheet.document_element().child("sheetData");

  writeRows(sheetData, sheet.firstRow, columns, rows);
  BorderedCellStyles bordered(styles.document_element());
  // The border block ends at the largest column number given, not at columns.size(); no columns
  // gives 0 and draws nothing.
  const int lastColumn = columns.empty() ? 0 : *std::max_element(columns.begin(), columns.end());
  drawThinLines(sheetData, bordered, sheet.firstRow, sheet.firstRow + int(rows.size()) - 1,
                lastColumn);

  // Formulas over the filled cells, on any sheet, are worked out again on opening.
  recalculateOnOpen(workbook.document_element());
  // The filled sheet's part is always saved, so its results are dropped whatever
  // dropFormulaResults returns.
  dropFormulaResults(sheetData);
  std::map<QString, QByteArray> parts{{kWorkbookPart, xmlBytes(workbook)},
                                      {kStylesPart, xmlBytes(styles)},
                                      {filled->part, xmlBytes(worksheet)}};
  // Other sheets are loaded one at a time; one for which dropFormulaResults returns false keeps
  // the bytes saveCopy copies from the template.
  for (const Worksheet& other : sheets) {
    if (other.part == filled->part) continue;
    pugi::xml_document formulas = package.xml(other.part);
    if (dropFormulaResults(formulas.document_element().child("sheetData")))
      parts[other.part] = xmlBytes(formulas);
  }
  package.saveCopy(outputPath, parts);
}

}  // namespace qor::office
