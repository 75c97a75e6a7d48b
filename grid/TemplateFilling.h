#pragma once

#include <QList>
#include <QString>

#include "grid/ReadableFields.h"
#include "platform/office/WordTemplateFill.h"

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data

namespace qor::grid {

// The records a template is filled with: rows of a record set (its visible rows, counted
// from 0), in the order they are filled, and the fields the user may read.
struct TemplateRecords {
  const data::Recordset& records;
  QList<int> rows;
  FieldReadable readable;
};

// Fills the Word template `tableId` (its usys_dotab1 mappings) at templatePath once per
// row and writes the document to outputPath. A mapping with no bookmark, or whose field
// the record set lacks or the user may not read, writes nothing; memo fields give their
// plain text, pictures and other large objects their picture. An Office 97-2003 template
// is converted first (fillableTemplate). False, with nothing written, when the template
// has no mappings. Throws TemplateError for a template that
// cannot be filled and DataError when the mappings cannot be read.
bool fillWordTemplateRecords(data::Connection& connection, int tableId, const QString& templatePath,
                             const TemplateRecords& records, office::WordFillMode mode,
                             const QString& outputPath);

// Fills the Excel template `tableId` of the application (its usys_xlstab row and
// usys_xlstab1 mappings) with the rows and writes the workbook to outputPath; returns the
// number of rows written. A mapping keeps only the fields the user may read; a product
// loses its cell when either field is unreadable; an Office 97-2003 workbook is converted
// first (fillableTemplate). Throws TemplateError with the user's
// message: "没定义数据库表字段与Excel模板之间对应关系!" without mappings, "未指定模板文件或
// 模板文件没找到!" without a template file, the sheet's message when it is missing.
int fillExcelTemplateRecords(data::Connection& connection, const QString& appTitle, int tableId,
                             const QString& programFolder, const TemplateRecords& records,
                             const QString& outputPath);

// Where the filled copy of a template goes: the user's own folder of filled documents
// (made when missing, open to the user alone), named after the base name of `name` (the
// template file, a report name) and the moment, with the suffix (".docx") the filling
// writes, so a copy still open in the office program is never written over and the
// desktop never gets a type it would run.
QString filledCopyPath(const QString& name, const QString& suffix);

}  // namespace qor::grid
