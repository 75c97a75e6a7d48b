#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qor::test {

// The first sheet of an .xls workbook as read by an independent reader (FreeXL): one
// list of cell texts per row, numbers in their shortest form ("12", "3.5"), empty cells
// as empty strings. Fails the current test and returns nothing when the file cannot be read.
struct XlsSheet {
  QString name;
  QList<QStringList> rows;
};
XlsSheet readXlsFirstSheet(const QString& path);

// The same through LibreOffice (the office suite users open exports with), converted
// headless to UTF-8 CSV; the sheet name is not reported. Also reads texts longer than
// FreeXL handles (it misreads strings spanning more than two BIFF records). Fails the
// current test when LibreOffice is missing or cannot convert the file. A file LibreOffice
// does not take for a table by itself (a web page, rich text) is read through the import
// filter named ("HTML (StarCalc)", "Rich Text Format (StarCalc)").
XlsSheet readXlsWithLibreOffice(const QString& path, const QString& importFilter = {});

}  // namespace qor::test
