#pragma once

#include <QList>
#include <memory>

#include "definition/TemplateKinds.h"
#include "grid/TemplateItems.h"
#include "grid/commands/GridContribution.h"
#include "grid/windows/TfrmPrint.h"

class QAction;

namespace qor::grid {

// The Word and Excel templates of the grid window's application. 打印 pops up the print
// menu (表格打印, 打印设置..., and the sub-menus "Word模板" and "Excel模板" with the
// application's templates) when the application has templates, else previews the grid.
// A Word item fills its template with the records chosen in the print range dialog, an
// Excel item with every record; the filled copy goes to the user's own folder and opens
// with the desktop's program.
class TemplateCommands : public GridContribution {
 public:
  static std::unique_ptr<GridContribution> contribute(GridSurface& surface, GridCommands& commands);

  TemplateCommands(GridSurface& surface, GridCommands& commands);

  void recordsOpened() override;

 private:
  void registerCommands();
  void fillMenu(const QString& path, const QList<TemplateItem>& items,
                definition::TemplateKind kind);

  GridSurface& surface_;
  GridCommands& commands_;
  QList<TemplateItem> wordItems_;
  QList<TemplateItem> excelItems_;
  PrintRangeSettings rangeSettings_;  // kept from one Word fill to the next
  QAction* separator_ = nullptr;
};

}  // namespace qor::grid
