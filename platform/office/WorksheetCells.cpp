/*
 * Edits a worksheet's sheetData XML. cellAt finds or creates a cell while keeping rows and cells
 * in order. setCellValue replaces a cell's content with a number or an inline string.
 * dropFormulaResults clears cached formula values.
 */
#include "platform/office/WorksheetCells.h"

#include <QLocale>

#include "platform/data/VariantTypes.h"

namespace qor::office {

namespace {

int columnOf(const char* reference) {
  int column = 0;
  // Reads only the leading capitals: "AB12" gives 1 * 26 + 2 = 28.
  for (const char* p = reference; *p >= 'A' && *p <= 'Z'; ++p)
    column = column * 26 + (*p - 'A' + 1);
  return column;
}

QString numberText(const QVariant& value) {
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
  return value.toString();
}

}  // namespace

QString cellReference(int row, int column) {
  QString letters;
  // Letters without a zero digit: 28 gives (27 % 26) = B, then n = 1 gives A, so "AB".
  for (int n = column; n > 0; n = (n - 1) / 26) letters.prepend(QChar(u'A' + (n - 1) % 26));
  return letters + QString::number(row);
}

pugi::xml_node cellAt(pugi::xml_node sheetData, int row, int column) {
  pugi::xml_node rowNode;
  for (pugi::xml_node r : sheetData.children("row")) {
    const int number = r.attribute("r").as_int();
    if (number == row) rowNode = r;
    // A missing row goes before the first row with a higher number, or is appended, so rows stay
    // ascending. Cells below follow the same rule by column.
    if (number >= row) {
      if (!rowNode) rowNode = sheetData.insert_child_before("row", r);
      break;
    }
  }
  if (!rowNode) rowNode = sheetData.append_child("row");
  if (!rowNode.attribute("r")) rowNode.append_attribute("r") = row;
  // The row's cached column span would no longer hold.
  rowNode.remove_attribute("spans");

  const QByteArray reference = cellReference(row, column).toLatin1();
  for (pugi::xml_node c : rowNode.children("c")) {
    const int at = columnOf(c.attribute("r").value());
    if (at == column) return c;
    if (at > column) {
      pugi::xml_node cell = rowNode.insert_child_before("c", c);
      cell.append_attribute("r") = reference.constData();
      return cell;
    }
  }
  pugi::xml_node cell = rowNode.append_child("c");
  cell.append_attribute("r") = reference.constData();
  return cell;
}

void setCellValue(pugi::xml_node cell, const QVariant& value) {
  for (const char* part : {"f", "v", "is"})
    while (cell.child(part)) cell.remove_child(part);
  // The old type is removed too, so a former shared-string or formula cell does not misread the
  // new value.
  cell.remove_attribute("t");
  if (data::isNumberVariant(value)) {
    cell.prepend_child("v").text().set(numberText(value).toLatin1().constData());
    return;
  }
  const QString text = value.toString();
  // Empty text leaves the cell with no value, while attributes such as its style stay.
  if (text.isEmpty()) return;
  cell.append_attribute("t") = "inlineStr";
  pugi::xml_node t = cell.prepend_child("is").append_child("t");
  t.append_attribute("xml:space") = "preserve";
  t.text().set(text.toUtf8().constData());
}

bool dropFormulaResults(pugi::xml_node sheetData) {
  bool dropped = false;
  for (pugi::xml_node row : sheetData.children("row"))
    for (pugi::xml_node cell : row.children("c"))
      if (cell.child("f") && cell.child("v")) {
        cell.remove_child("v");
        dropped = true;
      }
  return dropped;
}

}  // namespace qor::office
