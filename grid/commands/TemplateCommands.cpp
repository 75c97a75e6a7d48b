#include "grid/commands/TemplateCommands.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QUrl>

#include "core/library/AppContext.h"
#include "grid/commands/GridCommands.h"
#include "grid/commands/GridSurface.h"
#include "grid/windows/TemplateFills.h"
#include "platform/ui/CommandErrors.h"

namespace qor::grid {
namespace {

const QString kPrintMenu = QStringLiteral("PrintMenu");
const QString kWordMenu = QStringLiteral("PrintMenu/Word模板");
const QString kExcelMenu = QStringLiteral("PrintMenu/Excel模板");

}  // namespace

std::unique_ptr<GridContribution> TemplateCommands::contribute(GridSurface& surface,
                                                               GridCommands& commands) {
  return std::make_unique<TemplateCommands>(surface, commands);
}

TemplateCommands::TemplateCommands(GridSurface& surface, GridCommands& commands)
    : surface_(surface), commands_(commands) {
  registerCommands();
}

void TemplateCommands::registerCommands() {
  commands_.addPopupMenu(kPrintMenu);
  GridCommand table = gridCommand(QStringLiteral("PrintTable"), QStringLiteral("表格打印"),
                                  [this] { commands_.run(QStringLiteral("printview")); });
  table.tip = QStringLiteral("打印当前表格");
  table.menu = MenuPlace{kPrintMenu, 10};
  commands_.add(std::move(table));
  GridCommand settings = gridCommand(QStringLiteral("PrintSet2"), QStringLiteral("打印设置..."),
                                     [this] { commands_.run(QStringLiteral("PrintSet")); });
  settings.tip = QStringLiteral("设置打印信息");
  settings.menu = MenuPlace{kPrintMenu, 20};
  commands_.add(std::move(settings));
  commands_.addMenu(kWordMenu, 30, QStringLiteral("WordTemplates"), {},
                    [this](const GridCommandState&) { return !wordItems_.isEmpty(); });
  commands_.addMenu(kExcelMenu, 40, QStringLiteral("ExcelTemplates"), {},
                    [this](const GridCommandState&) { return !excelItems_.isEmpty(); });

  // 打印 offers the templates when there are any, else previews the grid at once.
  if (const GridCommand* print = commands_.find(QStringLiteral("btnPrint"))) {
    GridCommand offering = *print;
    offering.run = [this, preview = print->run] {
      if (wordItems_.isEmpty() && excelItems_.isEmpty()) {
        if (preview) preview();
        return;
      }
      commands_.menu(kPrintMenu)->popup(QCursor::pos());
    };
    commands_.add(std::move(offering));
  }
}

void TemplateCommands::recordsOpened() {
  data::Connection& connection = *surface_.context().connection;
  const QString& title = surface_.app().title;
  wordItems_ = wordTemplateItems(connection, title);
  excelItems_ = excelTemplateItems(connection, title);
  fillMenu(kWordMenu, wordItems_, definition::TemplateKind::Word);
  fillMenu(kExcelMenu, excelItems_, definition::TemplateKind::Excel);
}

void TemplateCommands::fillMenu(const QString& path, const QList<TemplateItem>& items,
                                definition::TemplateKind kind) {
  const bool word = kind == definition::TemplateKind::Word;
  QMenu* menu = commands_.menu(path);
  if (!menu) return;
  if (word) {
    menu->menuAction()->setStatusTip(QStringLiteral("当前记录到Word模板"));
    if (!separator_) separator_ = commands_.menu(kPrintMenu)->insertSeparator(menu->menuAction());
  }
  menu->clear();
  for (const TemplateItem& item : items) {
    QAction* action = menu->addAction(item.caption);
    if (word) action->setStatusTip(item.text);
    action->setData(item.tableId);
    QObject::connect(action, &QAction::triggered, menu, [this, item, word] {
      core::AppContext& context = surface_.context();
      if (!surface_.records()) return;
      const TemplateFillHost host{
          context, surface_.app(), *surface_.records(), &surface_.window(),
          [this](const QString& path) { surface_.openUrl(QUrl::fromLocalFile(path)); }};
      ui::runCommand(*context.prompter, surface_.window().windowTitle(), [&] {
        if (word)
          fillWordTemplateItem(host, item, rangeSettings_);
        else
          fillExcelTemplateItem(host, item);
      });
    });
  }
}

}  // namespace qor::grid
