#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "grid/NewRecordPlace.h"
#include "grid/commands/GridContribution.h"

namespace qor::data {
class Recordset;
}

namespace qor::grid {

// 数据追加 and 数据插入: records brought into the grid's table from a file.
class RecordImport : public GridContribution {
 public:
  static std::unique_ptr<GridContribution> contribute(GridSurface& surface, GridCommands& commands);

  explicit RecordImport(GridSurface& surface);

 private:
  void importFile(NewRecordPlace place);
  // What a file appended: its records and the columns no field took.
  struct AppendedRecords {
    int records = 0;
    QStringList leftOutColumns;
  };
  // Appends the records `read` takes from a file and says how many; a file that cannot be
  // read or matches no field is shown and imports nothing.
  void appendFromFile(const std::function<AppendedRecords(data::Recordset& rows)>& read);
  void importTableFile(const QString& fileName, NewRecordPlace place);

  GridSurface& surface_;
};

}  // namespace qor::grid
