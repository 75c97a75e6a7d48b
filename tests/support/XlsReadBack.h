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

}  // namespace qor::test
