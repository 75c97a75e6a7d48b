#pragma once

#include <QString>

namespace qor::ui {

// The formats a grid is exported to, numbered as the save dialog's filter lists them.
enum class ExportFormat { Text = 1, WebPage, RichText, Xls, Csv, Word, Xml, Xlsx };

// "纯文本(*.txt)|*.txt|...|XML文档(*.xml)|*.xml|Excel工作簿(*.xlsx)|*.xlsx": the formats
// in the order of ExportFormat; the .xlsx workbook comes last so the others keep their
// numbers.
QString exportFilter();

// The format of a filter index (counting from 1); Text for an index out of range.
ExportFormat exportFormatOfFilter(int filterIndex);

// "txt", "htm", "rtf", "xls", "csv", "docx", "xml", "xlsx".
QString exportExtension(ExportFormat format);

// The file name with the extension the format needs: when the name does not end in it
// (compared without case), "." and the extension are appended ("a.TXT" stays, "a" gives
// "a.txt", "a.html" gives "a.html.htm").
QString withExportExtension(const QString& fileName, ExportFormat format);

}  // namespace qor::ui
