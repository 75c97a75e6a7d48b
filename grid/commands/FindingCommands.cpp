/*
 * Registers a grid window's find, filter, group, replace and duplicate-check commands and runs
 * their handlers against the surface's current records. The locate and replace dialogs are created
 * on first use with the window as parent and reused until recordsOpened deletes them. Every
 * handler except toggleFindBar does nothing while no record set is open. offeredFields builds the
 * field list given to the group settings dialog.
 */
#include "grid/commands/FindingCommands.h"

#include "core/library/AppContext.h"
#include "grid/commands/GridCommands.h"
#include "grid/commands/GridSurface.h"
#include "grid/windows/FindBar.h"
#include "grid/windows/GroupPanel.h"
#include "grid/windows/GroupTree.h"
#include "grid/windows/TfrmCheck.h"
#include "grid/windows/TfrmLocate.h"
#include "grid/windows/TfrmReplace.h"
#include "platform/data/Recordset.h"

namespace qor::grid {

QList<OfferedField> offeredFields(const data::Recordset& records, const FieldCaption& caption) {
  QList<OfferedField> fields;
  for (int index = 0; index < records.fieldCount(); ++index) {
    const data::Field& field = records.field(index);
    // Calculated fields are left out, and so are kinds that the grid window's selector does not
    // search.
    if (!field.calculated && isSearchableKind(field.kind, FieldSelector::GridWindow))
      fields.append({field.name, caption(field.name), field.kind});
  }
  return fields;
}

FindingCommands::FindingCommands(GridSurface& surface, GridCommands& commands, FindBar& findBar,
                                 GroupTree& groupTree)
    : surface_(surface), findBar_(findBar), groupTree_(groupTree) {
  // Only builds the command, which gets gridCommand's ordinary-grid rule; the constructor sets
  // places, then adds it.
  const auto add = [this](const char* name, const QString& caption,
                          void (FindingCommands::*run)()) {
    return gridCommand(QLatin1String(name), caption, [this, run] { (this->*run)(); });
  };
  GridCommand filter = add("ToolButton1", QStringLiteral("筛选"), &FindingCommands::toggleFindBar);
  filter.toolBarOrder = 60;
  commands.add(filter);
  GridCommand groups = add("btnGroup", QStringLiteral("分组显示"), &FindingCommands::editGroups);
  groups.toolBarOrder = 100;
  commands.add(groups);
  GridCommand find = add("mnuLocate", QStringLiteral("查找"), &FindingCommands::locate);
  find.menu = MenuPlace{QStringLiteral("编辑"), 90};
  find.shortcut = QKeySequence(QStringLiteral("Ctrl+F"));
  commands.add(find);
  GridCommand change = add("mnuRep", QStringLiteral("替换"), &FindingCommands::replace);
  change.menu = MenuPlace{QStringLiteral("编辑"), 100};
  // Replaces the default rule, also requiring that the user may change records.
  change.enabled = inOrdinaryGrid([](const GridCommandState& state) { return state.mayUpdate; });
  commands.add(change);
  GridCommand check =
      add("mnuCheck", QStringLiteral("数据查重"), &FindingCommands::checkDuplicates);
  check.menu = MenuPlace{QStringLiteral("数据"), 40};
  commands.add(check);
}

void FindingCommands::recordsOpened() {
  // Deleting the dialogs makes the next locate or replace build new ones for the new records;
  // resetting the pointers is what triggers that lazy creation.
  delete locateDialog_;
  delete replaceDialog_;
  locateDialog_ = nullptr;
  replaceDialog_ = nullptr;
}

void FindingCommands::toggleFindBar() { findBar_.setVisible(!findBar_.isVisible()); }

void FindingCommands::locate() {
  data::Recordset* records = surface_.records();
  if (!records) return;
  if (!locateDialog_)
    locateDialog_ =
        new TfrmLocate(*surface_.context().prompter, surface_.fieldCaption(), &surface_.window());
  locateDialog_->locateIn(*records);
}

void FindingCommands::replace() {
  data::Recordset* records = surface_.records();
  if (!records) return;
  if (!replaceDialog_)
    replaceDialog_ = new TfrmReplace(*surface_.context().connection, *surface_.context().prompter,
                                     surface_.fieldCaption(), &surface_.window());
  replaceDialog_->replaceIn(*records);
}

void FindingCommands::checkDuplicates() {
  // The duplicate check always opens the surface's table read-only, whatever the user's rights.
  if (surface_.records())
    grid::checkDuplicates(surface_.context(), surface_.table(), surface_.app().title,
                          TableAccess::ReadOnly, &surface_.window());
}

void FindingCommands::editGroups() {
  const data::Recordset* records = surface_.records();
  if (!records) return;
  // The group tree reloads only when editGroupSettings reports that the settings were saved.
  if (editGroupSettings(*surface_.context().settings, surface_.app().title,
                        offeredFields(*records, surface_.fieldCaption()), &surface_.window()))
    groupTree_.loadGroupSettings();
}

}  // namespace qor::grid
