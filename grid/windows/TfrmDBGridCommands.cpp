// The menus of a grid window, the commands the window runs itself (moving in the records,
// refreshing, closing) and the collaborators that contribute the rest.
#include <QMdiSubWindow>

#include "grid/commands/Attachments.h"
#include "grid/commands/FindingCommands.h"
#include "grid/commands/OutputCommands.h"
#include "grid/commands/PlaceholderCommands.h"
#include "grid/commands/RecordEditing.h"
#include "grid/commands/RecordImport.h"
#include "grid/commands/TableViewCommands.h"
#include "grid/commands/TemplateCommands.h"
#include "grid/windows/TfrmDBGridParts.h"
#include "grid/windows/TfrmDBGridSurface.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"

namespace qor::grid {
namespace {

GridCommand button(const char* name, const QString& caption, int order, std::function<void()> run) {
  GridCommand made = gridCommand(QLatin1String(name), caption, std::move(run));
  made.toolBarOrder = order;
  return made;
}

GridCommand item(const char* name, const QString& caption, const QString& menu, int order,
                 std::function<void()> run) {
  GridCommand made = gridCommand(QLatin1String(name), caption, std::move(run));
  made.menu = MenuPlace{menu, order};
  return made;
}

}  // namespace

void TfrmDBGrid::registerOwnCommands() {
  GridCommands& commands = d_->commands;
  const QString records = QStringLiteral("记录");
  const QString edit = QStringLiteral("编辑");
  commands.addMenu(records, 10);
  commands.addMenu(edit, 20);
  commands.addMenu(QStringLiteral("数据"), 30);
  commands.addMenu(QStringLiteral("表设置"), 40);
  commands.addMenu(QStringLiteral("打印"), 50);
  commands.addPopupMenu(QStringLiteral("PopupMenu1"));

  commands.add(button("refresh", QStringLiteral("刷新显示"), 50, [this] { refreshClick(); }));
  commands.add(button("closewindow", QStringLiteral("关闭"), 120, [this] { closeWindow(); }));

  const auto move = [this](void (data::Recordset::*step)()) {
    return [this, step] {
      d_->surface->runOnRecords([step](data::Recordset& rows) { (rows.*step)(); });
    };
  };
  commands.add(item("N82", QStringLiteral("第一条"), records, 10, move(&data::Recordset::first)));
  commands.add(item("N81", QStringLiteral("上一条"), records, 20, move(&data::Recordset::prior)));
  commands.add(item("N83", QStringLiteral("下一条"), records, 30, move(&data::Recordset::next)));
  commands.add(item("N84", QStringLiteral("最后一条"), records, 40, move(&data::Recordset::last)));
  commands.add(item("AllRow", QStringLiteral("全选"), edit, 80, [this] { d_->grid->selectAll(); }));

  registerAppearanceCommands();
}

void TfrmDBGrid::addContributions() {
  GridSurface& surface = *d_->surface;
  GridCommands& commands = d_->commands;
  const auto keep = [this](std::unique_ptr<GridContribution> contribution) {
    if (contribution) d_->contributions.push_back(std::move(contribution));
  };
  keep(contributePlaceholders(surface, commands));
  keep(RecordEditing::contribute(surface, commands));
  keep(RecordImport::contribute(surface, commands));
  keep(Attachments::contribute(surface, commands));
  keep(contributeOutput(surface, commands));
  keep(TemplateCommands::contribute(surface, commands));
  keep(contributeTableView(surface, commands));
  keep(std::make_unique<FindingCommands>(surface, commands, *d_->findBar, *d_->groupTree));
  for (const GridContributor& contributor : gridContributors())
    keep(contributor(surface, commands));
}

}  // namespace qor::grid
