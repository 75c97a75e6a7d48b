#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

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

// A cell's value as the writers that keep types take it, without a QVariant: dates and
// moments as the wall-clock values they are, no time zone being looked at.
struct TypedCell {
  enum class Type { Number, Boolean, Date, Time, DateTime };
  Type type = Type::Number;
  double number = 0;     // Number; Boolean: 0 or 1
  qint64 julianDay = 0;  // Date, DateTime
  int msOfDay = 0;       // Time, DateTime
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

  // For writers of many rows, the same cells read more cheaply where a table can (from a
  // column store, without a QVariant or a text of their own per cell); by default from
  // value() and text(). The cell's value when it is a number, boolean, date, time or
  // moment, nothing otherwise:
  virtual std::optional<TypedCell> typedValue(int row, int column) const;
  // The cell as the user sees it, made in `scratch` where the table keeps no such text.
  virtual QStringView shownText(int row, int column, QString& scratch) const;
};

// The text a document shows for a cell: kPictureCellText for a picture column, the
// cell's text otherwise.
inline QString documentText(const ExportTable& table, const ExportColumn& column, int row,
                            int columnIndex) {
  return column.kind == ExportColumnKind::Picture ? kPictureCellText : table.text(row, columnIndex);
}

}  // namespace qor::office
