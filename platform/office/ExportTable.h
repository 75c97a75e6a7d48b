#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace qor::office {

// A picture or other large object has no text of its own: spreadsheets and Word tables
// show this in its cell.
inline const QString kPictureCellText = QStringLiteral("图象");

// Value: a cell written by its value where the writer keeps types; Text: a text field's
// cell, whose value is its text, so writers take its text alone; Picture: see above.
enum class ExportColumnKind { Value, Text, Picture };

struct ExportColumn {
  QString title;
  ExportColumnKind kind = ExportColumnKind::Value;
  // The width shown, in characters of the default font; 0 leaves the writer's default.
  double widthInCharacters = 0;
};

// What the export writers write: the columns of a table in the order shown, with their
// titles, and its rows, each cell both as shown and as a value. Rows and columns count
// from 0 in the order they are written.
class ExportTable {
 public:
  virtual ~ExportTable() = default;

  virtual QList<ExportColumn> columns() const = 0;
  virtual int rowCount() const = 0;
  // The cell as the user sees it.
  virtual QString text(int row, int column) const = 0;
  // The cell's value: numbers, dates, times and booleans keep their type; null when empty.
  virtual QVariant value(int row, int column) const = 0;
};

// The text a document shows for a cell: kPictureCellText for a picture column, the
// cell's text otherwise.
inline QString documentText(const ExportTable& table, const ExportColumn& column, int row,
                            int columnIndex) {
  return column.kind == ExportColumnKind::Picture ? kPictureCellText : table.text(row, columnIndex);
}

}  // namespace qor::office
