#include "forms/windows/GridDataForms.h"

#include <utility>

#include "core/library/AppContext.h"
#include "forms/windows/OpenDataForm.h"
#include "grid/commands/DataFormCommands.h"
#include "grid/commands/GridCommands.h"
#include "grid/commands/GridContribution.h"
#include "grid/commands/GridSurface.h"
#include "platform/data/Recordset.h"

namespace qor::forms {
namespace {

// While the form is open the context names the grid's application, as the navigation tree
// names its own before it opens a form; the application current before comes back after.
class GridApplicationCurrent {
 public:
  GridApplicationCurrent(core::AppContext& context, const core::CurrentApp& gridApp)
      : context_(context), before_(std::exchange(context.app, gridApp)) {}
  ~GridApplicationCurrent() { context_.app = std::move(before_); }
  GridApplicationCurrent(const GridApplicationCurrent&) = delete;
  GridApplicationCurrent& operator=(const GridApplicationCurrent&) = delete;

 private:
  core::AppContext& context_;
  core::CurrentApp before_;
};

void openOnGrid(grid::GridSurface& surface, const QString& mode) {
  surface.runOnRecords([&surface, &mode](data::Recordset& records) {
    const core::CurrentApp gridApp = surface.app();
    const GridApplicationCurrent current(surface.context(), gridApp);
    openDataForm(surface.context(), surface.table(), gridApp.title, &records, mode,
                 records.filter(), &surface.window());
  });
}

// The commands' names with the mode the form opens in.
struct Opening {
  const char* command;
  QString mode;
};

std::unique_ptr<grid::GridContribution> contributeDataForms(grid::GridSurface& surface,
                                                            grid::GridCommands& commands) {
  for (const Opening& opening : {Opening{grid::kDataFormAddCommand, QStringLiteral("add")},
                                 Opening{grid::kDataFormEditCommand, QStringLiteral("edit")},
                                 Opening{grid::kDataFormDisplayCommand, QStringLiteral("display")}})
    commands.add(grid::gridCommand(QLatin1String(opening.command), QStringLiteral("数据窗体"),
                                   [&surface, mode = opening.mode] { openOnGrid(surface, mode); }));
  return nullptr;
}

}  // namespace

void plugDataFormsIntoGrids() {
  [[maybe_unused]] static const int number = grid::addGridContributor(contributeDataForms);
}

}  // namespace qor::forms
