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

void checkTemplateFile(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isFile())
    throw TemplateError(QStringLiteral("未指定模板文件或模板文件没找到!"));
  if (isLegacyOfficeFile(path))
    throw TemplateError(QStringLiteral("Excel 97-2003 格式的模板(*.xls)不能直接填写，请在Excel或LibreOffice中"
                                       "把它另存为Excel工作簿(*.xlsx)后重新选择模板: ") + path);
}

// The worksheet part of the named sheet (names compared without case, as Excel does);
// empty when the workbook has no such sheet.
QString sheetPart(const TemplatePackage& package, pugi::xml_node workbook, const QString& name) {
  QString relationship;
  for (pugi::xml_node sheet : workbook.child("sheets").children("sheet")) {
    if (QString::fromUtf8(sheet.attribute("name").value()).compare(name, Qt::CaseInsensitive) != 0) continue;
    for (pugi::xml_attribute a : sheet.attributes())
      if (QByteArray(a.name()).endsWith(":id")) relationship = QString::fromUtf8(a.value());
  }
  if (relationship.isEmpty()) return {};
  const pugi::xml_document relationships = package.xml(QStringLiteral("xl/_rels/workbook.xml.rels"));
  const pugi::xml_node target = relationships.document_element().find_child_by_attribute(
      "Relationship", "Id", relationship.toUtf8().constData());
  const QString path = QString::fromUtf8(target.attribute("Target").value());
  if (path.isEmpty()) return {};
  return path.startsWith(u'/') ? path.mid(1) : QStringLiteral("xl/") + path;
}

// Asks the spreadsheet program to work out every formula when it opens the workbook: the
// stored results of formulas over the filled cells are those of the empty template.
void recalculateOnOpen(pugi::xml_node workbook) {
  pugi::xml_node calculation = workbook.child("calcPr");
  if (!calculation) {
    pugi::xml_node before;
    for (const char* name : {"sheets", "functionGroups", "externalReferences", "definedNames"})
      if (workbook.child(name)) before = workbook.child(name);
    calculation = workbook.insert_child_after("calcPr", before);
  }
  if (!calculation.attribute("fullCalcOnLoad")) calculation.append_attribute("fullCalcOnLoad");
  calculation.attribute("fullCalcOnLoad") = 1;
}

}  // namespace

void fillExcelTemplate(const ExcelTemplateSheet& sheet, const std::vector<int>& columns,
                       const std::vector<std::vector<QVariant>>& rows, const QString& outputPath) {
  checkTemplateFile(sheet.path);
  const TemplatePackage package(
      sheet.path, QStringLiteral("无法读取 Excel 文件，它已损坏或不是 Excel 工作簿(*.xlsx): ") + sheet.path);
  pugi::xml_document workbook = package.xml(kWorkbookPart);
  const QString worksheetPart = sheetPart(package, workbook.document_element(), sheet.sheetName);
  if (worksheetPart.isEmpty() || !package.has(worksheetPart))
    throw TemplateError(QStringLiteral("指定的Sheet名:") + sheet.sheetName + QStringLiteral("未发现，请检查！"));
  pugi::xml_document worksheet = package.xml(worksheetPart);
  pugi::xml_document styles = package.xml(kStylesPart);
  const pugi::xml_node sheetData = worksheet.document_element().child("sheetData");

  for (size_t record = 0; record < rows.size(); ++record)
    for (size_t k = 0; k < columns.size() && k < rows[record].size(); ++k)
      if (rows[record][k].isValid() && columns[k] > 0)
        setCellValue(cellAt(sheetData, sheet.firstRow + int(record), columns[k]), rows[record][k]);

  BorderedCellStyles bordered(styles.document_element());
  const int lastColumn = columns.empty() ? 0 : *std::max_element(columns.begin(), columns.end());
  for (int row = sheet.firstRow; row < sheet.firstRow + int(rows.size()); ++row)
    for (int column = 1; column <= lastColumn; ++column) {
      pugi::xml_node cell = cellAt(sheetData, row, column);
      if (!cell.attribute("s")) cell.append_attribute("s");
      cell.attribute("s") = bordered.bordered(cell.attribute("s").as_uint());
    }
  recalculateOnOpen(workbook.document_element());

  package.saveCopy(outputPath, {{kWorkbookPart, xmlBytes(workbook)},
                                {worksheetPart, xmlBytes(worksheet)},
                                {kStylesPart, xmlBytes(styles)}});
}

}  // namespace qor::office
