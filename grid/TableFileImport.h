#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "grid/NewRecordPlace.h"

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data

namespace qor::grid {

// The records of a table file chosen for the grid's import (数据追加, 数据插入): the first
// sheet of an Excel workbook (.xls, .xlsx) or the table of a dBase (.dbf) or Paradox (.db)
// file, read through the data layer's foreign sources.
class ImportTable {
 public:
  // Throws DataError: CannotOpen with the reader's reason for a file it cannot read, and
  // BadInput "没发现表！" for a workbook without sheets.
  explicit ImportTable(const QString& path);
  ~ImportTable();
  ImportTable(const ImportTable&) = delete;
  ImportTable& operator=(const ImportTable&) = delete;

  data::Recordset& records() { return *records_; }

 private:
  std::unique_ptr<data::Connection> connection_;
  std::unique_ptr<data::Recordset> records_;
};

class ImportColumns;

// Whether a source field goes to the grid field at its position or to the one its name
// stands for (ImportColumns).
enum class ColumnMatch { ByPosition, ByName };

struct CopiedRecords {
  int records = 0;
  QStringList leftOutColumns;  // source fields that stand for no grid field
};

// The source has the grid's fields: the same names (without case) in the same order.
bool hasSameFields(const data::Recordset& source, const data::Recordset& grid);

// Copies every source record into a new, posted record of the grid. Calculated and
// auto-number fields of the grid are left alone, and so is a value its field refuses; the
// rest of the record is still copied. Matching by name with no source field that stands for
// a grid field throws DataError (BadInput) before any record is added.
CopiedRecords copyRecords(data::Recordset& source, data::Recordset& grid, ColumnMatch match,
                          const ImportColumns& names, NewRecordPlace place);

}  // namespace qor::grid
