/*
 * Gives the print-preview and export placeholders real handlers. Only `run` changes, so each
 * command keeps the placeholder's menu place, tool-bar order and rules. Print commands preview the
 * grid with the window's page texts. Export commands write the open records through exportGrid,
 * leave out the fields the user may not read, and hand the written file to the desktop. This
 * contribution must run after the placeholders are registered.
 */
#include "grid/commands/OutputCommands.h"

#include <QUrl>

#include "core/library/AppContext.h"
#include "grid/ReadableFields.h"
#include "grid/RtfText.h"
#include "grid/commands/GridCommands.h"
#include "grid/commands/GridContribution.h"
#include "grid/commands/GridSurface.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/GridPrinter.h"

namespace qor::grid {
namespace {

// The registered command `name` with another handler, where and when it was.
void replaceRun(GridCommands& commands, const char* name, std::function<void()> run) {
  const GridCommand* registered = commands.find(QLatin1String(name));
  // A name that is not registered yet has nothing to copy, so that command is not added at all.
  if (!registered) return;
  GridCommand command = *registered;
  command.run = std::move(run);
  commands.add(std::move(command));
}

void previewPrint(GridSurface& surface) {
  ui::GridPrinter printer(surface.grid());
  printer.texts = surface.printTexts();
  printer.preview(&surface.window());
}

void exportRecords(GridSurface& surface) {
  data::Recordset* records = surface.records();
  // With no table open there is nothing to export.
  if (!records) return;
  const core::AppContext& context = surface.context();
  const FieldReadable readable =
      readableFields(*context.connection, context.user, surface.app(), context.state);
  // Rich-text values are exported as their plain text, and the fields that readableFields does not
  // allow this user are passed as unreadable.
  ui::exportGrid({surface.grid(), *records, [](const QByteArray& rtf) { return rtfPlainText(rtf); },
                  unreadableFields(*records, readable)},
                 *surface.context().prompter,
                 [&surface](const QString& path) { surface.openUrl(QUrl::fromLocalFile(path)); });
}

}  // namespace

std::unique_ptr<GridContribution> contributeOutput(GridSurface& surface, GridCommands& commands) {
  for (const char* name : {"btnPrint", "printview", "printview2"})
    replaceRun(commands, name, [&surface] { previewPrint(surface); });
  for (const char* name : {"DataExport", "DataExport2"})
    replaceRun(commands, name, [&surface] { exportRecords(surface); });
  return nullptr;
}

}  // namespace qor::grid
