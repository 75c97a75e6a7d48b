#pragma once

#include <QString>
#include <memory>

#include "grid/NewRecordPlace.h"
#include "grid/commands/GridContribution.h"

namespace qor::grid {

// 数据追加 and 数据插入: records brought into the grid's table from a file.
class RecordImport : public GridContribution {
 public:
  static std::unique_ptr<GridContribution> contribute(GridSurface& surface, GridCommands& commands);

  explicit RecordImport(GridSurface& surface);

 private:
  void importFile(NewRecordPlace place);
  void importDataText(const QString& fileName);
  void importTableFile(const QString& fileName, NewRecordPlace place);

  GridSurface& surface_;
};

}  // namespace qor::grid
