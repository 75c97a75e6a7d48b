#pragma once

#include <QString>
#include <QVariant>
#include <pugixml.hpp>

namespace qor::office {

// Cells of a worksheet part (xl/worksheets/sheetN.xml, its sheetData element), as
// Excel writes them.

// "B5" for row 5, column 2 (both from 1).
QString cellReference(int row, int column);

// The cell element at row and column, created in its place among its row's cells (and the
// row among the sheet's rows) when missing.
pugi::xml_node cellAt(pugi::xml_node sheetData, int row, int column);

// Replaces the cell's value, formula included: numbers as numbers, anything else as an
// inline text; an empty text empties the cell. The cell keeps its style.
void setCellValue(pugi::xml_node cell, const QVariant& value);

// Drops the stored results of the sheet's formulas, so that a spreadsheet program that
// keeps stored results on opening (LibreOffice does) works them out from the filled cells.
// False when the sheet has no formula.
bool dropFormulaResults(pugi::xml_node sheetData);

}  // namespace qor::office
