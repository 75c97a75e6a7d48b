#include "grid/commands/TableViewCommands.h"

#include "core/library/AppContext.h"
#include "definition/windows/TfrmGridField.h"
#include "definition/windows/TfrmTableDesign.h"
#include "grid/commands/GridCommands.h"
#include "grid/commands/GridContribution.h"
#include "grid/commands/GridSurface.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"

namespace qor::grid {

std::unique_ptr<GridContribution> contributeTableView(GridSurface& surface,
                                                      GridCommands& commands) {
  const CommandRule notEditing =
      inOrdinaryGrid([](const GridCommandState& state) { return !state.editing; });
  GridCommand view = gridCommand(QStringLiteral("view"), QStringLiteral("视图"), [&surface] {
    data::Recordset* records = surface.records();
    if (!records || !records->isOpen()) return;
    bool changed = false;
    ui::runCommand(*surface.context().prompter, surface.window().windowTitle(), [&] {
      changed =
          definition::showGridViewEditor(surface.context(), surface.app().title, *records,
                                         definition::CalculatedPage::Shown, &surface.window());
    });
    if (changed) surface.reopen();
  });
  view.toolBarOrder = 110;
  view.enabled = notEditing;
  commands.add(view);

  GridCommand design =
      gridCommand(QStringLiteral("mnuChangeTable"), QStringLiteral("修改表结构..."), [&surface] {
        if (definition::changeTableDesign(surface.context(), surface.table(), &surface.window()))
          surface.showAgain();
      });
  design.menu = MenuPlace{QStringLiteral("表设置"), 30};
  design.visible = [](const GridCommandState& state) { return state.systemUser; };
  design.enabled = notEditing;
  commands.add(design);
  return nullptr;
}

}  // namespace qor::grid
