/*
 * Registers one command for each placeholder entry. Its handler only tells the user, under 系统提示,
 * that the module behind its caption is not provided. Each entry also gives the command's tool-bar
 * order, menu place and rules. A later registration under the same name replaces the placeholder.
 * A library that copies the registered placeholder and changes only its handler, as
 * contributeOutput does, keeps that place and those rules. The contribution keeps no state, so it
 * returns null.
 */
#include "grid/commands/PlaceholderCommands.h"

#include <algorithm>
#include <vector>

#include "core/library/AppContext.h"
#include "grid/commands/DataFormCommands.h"
#include "grid/commands/GridCommands.h"
#include "grid/commands/GridContribution.h"
#include "grid/commands/GridSurface.h"
#include "platform/ui/Prompter.h"

namespace qor::grid {
namespace {

// Printing, export and statistics read every row: they wait until the rows are read.
bool everyRowRead(const GridCommandState& state) { return !state.loading; }
bool hasRecords(const GridCommandState& state) { return state.hasRecords; }
bool mayPrint(const GridCommandState& state) { return state.rights.print; }
bool mayExport(const GridCommandState& state) { return state.rights.exportData; }

// Where a placeholder shows and when it works; empty rules hold always.
struct Placeholder {
  // The registered name; a library that brings the real command must register under this same name
  // to take its place.
  const char* name;
  QString caption;
  // Left empty, no tool-bar order is set on the command; the same holds for an empty menu place.
  std::optional<int> toolBarOrder;
  std::optional<MenuPlace> menu;
  // Every rule must hold for the command to be enabled; an empty list enables it, though always
  // inside inOrdinaryGrid.
  std::vector<bool (*)(const GridCommandState&)> enabledWhen;
  // Null keeps whatever visible rule gridCommand gave the command.
  bool (*visibleWhen)(const GridCommandState&) = nullptr;
};

}  // namespace

std::unique_ptr<GridContribution> contributePlaceholders(GridSurface& surface,
                                                         GridCommands& commands) {
  // Each place has order 0; `at` returns a copy with an item's order, so at(data, 30) puts 导出数据...
  // at order 30 of the 数据 menu.
  const MenuPlace data{QStringLiteral("数据"), 0};
  const MenuPlace print{QStringLiteral("打印"), 0};
  const MenuPlace popup{QStringLiteral("PopupMenu1"), 0};
  const auto at = [](MenuPlace place, int order) {
    place.order = order;
    return place;
  };
  // For example, btnPrint sits at tool-bar order 70, is enabled only with records and every row
  // read, and is shown only with the print right; btnQuery has no rules at all.
  const QList<Placeholder> placeholders{
      {"btnPrint", QStringLiteral("打印"), 70, {}, {hasRecords, everyRowRead}, mayPrint},
      {"btnQuery", QStringLiteral("查询"), 80, {}, {}},
      {"btnStat",
       QStringLiteral("统计"),
       90,
       {},
       {everyRowRead},
       [](const GridCommandState& state) { return state.statistics; }},
      {"N28", QStringLiteral("查询项目"), {}, at(data, 10), {}},
      {"DataExport", QStringLiteral("导出数据..."), {}, at(data, 30), {mayExport, everyRowRead}},
      {"printview", QStringLiteral("打印预览"), {}, at(print, 20), {mayPrint, everyRowRead}},
      {"printview2", QStringLiteral("打印预览"), {}, at(popup, 20), {mayPrint, everyRowRead}},
      {"DataExport2", QStringLiteral("数据导出"), {}, at(popup, 30), {mayExport, everyRowRead}},
      // Run by 添加, 修改 and 详细 of an application whose records are shown in a data form.
      {kDataFormAddCommand, QStringLiteral("数据窗体"), {}, {}, {}},
      {kDataFormEditCommand, QStringLiteral("数据窗体"), {}, {}, {}},
      {kDataFormDisplayCommand, QStringLiteral("数据窗体"), {}, {}, {}},
  };
  for (const Placeholder& placeholder : placeholders) {
    GridCommand command = gridCommand(
        placeholder.name, placeholder.caption, [&surface, caption = placeholder.caption] {
          surface.context().prompter->inform(QStringLiteral("系统提示"),
                                             QStringLiteral("该功能模块尚未提供：") + caption);
        });
    command.toolBarOrder = placeholder.toolBarOrder;
    command.menu = placeholder.menu;
    // The rule list is copied into the rule for the same reason; std::all_of over an empty list
    // yields true.
    command.enabled =
        inOrdinaryGrid([rules = placeholder.enabledWhen](const GridCommandState& state) {
          return std::all_of(rules.begin(), rules.end(), [&](auto rule) { return rule(state); });
        });
    if (placeholder.visibleWhen) command.visible = placeholder.visibleWhen;
    commands.add(std::move(command));
  }
  return nullptr;
}

}  // namespace qor::grid
