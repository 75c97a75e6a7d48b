#pragma once

#include "platform/data/engines/foreign/ForeignSource.h"

namespace qor::data {

// The cells of one worksheet as read from the file, row by row (a short row ends at its
// last cell). Cells are null, bool, integers, doubles, text, QDate, QTime or QDateTime.
struct SheetCells {
  QString name;
  std::vector<std::vector<QVariant>> rows;
};

// Worksheets read as tables, as Jet's Excel driver shows them: each sheet is the table
// "name$", its first row holds the column names (an empty one becomes "F" and the column's
// number, a repeated one gets the number added), and the rows below are the records. A
// column's type is the one all its cells share (integers, numbers, dates, times, date and
// time, yes/no); columns of mixed or text cells are text, their other cells shown as text.
class SheetSource final : public ForeignSource {
 public:
  SheetSource(QString formatName, std::vector<SheetCells> sheets);

  QString formatName() const override { return formatName_; }
  const std::vector<ForeignTable>& tables() const override { return tables_; }
  std::unique_ptr<ForeignCursor> openCursor(int table) const override;

 private:
  QString formatName_;
  std::vector<SheetCells> sheets_;
  std::vector<ForeignTable> tables_;
};

}  // namespace qor::data
