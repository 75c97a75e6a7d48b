/*
 * Hooks statistics and query commands into each grid window. contributeStatistics makes one
 * StatisticsContribution per window. It gives three registered commands new handlers and adds a
 * checkable query-dialog command; every handler captures a raw pointer to the contribution, so the
 * contribution must outlive the commands. The contribution builds its query panel and query dialog
 * on first use for the current table and drops both when another table is opened. It also tracks
 * whether the rows are narrowed, so the dialog command's check mark follows that state.
 */
#include "stats/commands/StatisticsCommands.h"

#include <QAction>
#include <QPointer>

#include "core/library/AppContext.h"
#include "grid/commands/GridCommands.h"
#include "grid/commands/GridContribution.h"
#include "grid/commands/GridSurface.h"
#include "grid/windows/QueryPanel.h"
#include "platform/data/DataError.h"
#include "platform/ui/Prompter.h"
#include "stats/PanelConditions.h"
#include "stats/StatisticFields.h"
#include "stats/windows/TfrmQuery.h"
#include "stats/windows/TfrmQueryFiled.h"
#include "stats/windows/TfrmTJWizard.h"

namespace qor::stats {
namespace {

using grid::GridCommand;
using grid::GridCommands;
using grid::GridSurface;

// The query panel and the query dialog of one grid window.
class StatisticsContribution : public grid::GridContribution {
 public:
  StatisticsContribution(GridSurface& surface, GridCommands& commands)
      : surface_(surface), commands_(commands) {}

  void showStatistics();
  void togglePanel();
  void chooseQueryFields();
  void toggleQueryDialog();

  // A new application (or table) is shown: the panel and the dialog are built for it anew.
  void recordsOpened() override {
    // The same table again keeps the panel and the dialog, with whatever conditions were entered.
    if (surface_.table() == table_) return;
    table_ = surface_.table();
    // The QPointer is already null if the panel was destroyed elsewhere, and deleting null does
    // nothing.
    delete panel_;
    panel_ = nullptr;
    query_.reset();
  }

 private:
  QList<QueryField> queryFields() const;
  void showQueryRows(const grid::BoundCondition& condition, const QString& order);
  void queryPanelRows(const QList<PanelEntry>& entries);

  GridSurface& surface_;
  GridCommands& commands_;
  QString table_;
  // QPointer turns null when the widget is destroyed, so the !panel_ tests stay valid after that.
  QPointer<grid::QueryPanel> panel_;
  std::unique_ptr<TfrmQuery> query_;
  // True while a condition or an order narrows the rows; toggleQueryDialog uses it to decide
  // between clearing and asking.
  bool queryShown_ = false;
};

QList<QueryField> StatisticsContribution::queryFields() const {
  core::AppContext& context = surface_.context();
  return readQueryFields(*context.connection, context.state.libraryKind(), surface_.app().title,
                         surface_.table());
}

void StatisticsContribution::showStatistics() {
  TfrmTJWizard window(surface_.context(),
                      {surface_.app().title, surface_.table(), surface_.windowCondition()},
                      &surface_.window());
  // The wizard opens only if prepare succeeds.
  if (window.prepare()) window.exec();
}

void StatisticsContribution::showQueryRows(const grid::BoundCondition& condition,
                                           const QString& order) {
  surface_.showQueryRows(condition, order);
  // An empty condition and an empty order mean every row of the window again, which clears the
  // flag and the check mark.
  queryShown_ = !condition.text.isEmpty() || !order.isEmpty();
  if (QAction* action = commands_.action(QStringLiteral("QueryDialog")))
    action->setChecked(queryShown_);
}

void StatisticsContribution::queryPanelRows(const QList<PanelEntry>& entries) {
  core::AppContext& context = surface_.context();
  // panelCondition yields nothing for entries it cannot turn into a condition; the user is told,
  // and the shown rows stay as they were.
  const auto condition = panelCondition(*context.connection, entries);
  if (!condition) {
    context.prompter->message(QStringLiteral("系统提示"), QStringLiteral("输入的查询条件错误!"),
                              ui::Icon::Error);
    return;
  }
  showQueryRows(*condition, {});
}

void StatisticsContribution::togglePanel() {
  if (!panel_) {
    core::AppContext& context = surface_.context();
    const grid::BoundCondition windowCondition = surface_.windowCondition();
    // Built once per table, with the window's own condition, and with the query fields filtered
    // through the application's chosen query fields.
    panel_ =
        new grid::QueryPanel(*context.connection, *context.prompter,
                             {surface_.table(), {}, windowCondition.text, windowCondition.params},
                             grid::panelFields(queryFields(), context.app.queryFields));
    // The panel is the connections' context, so they end when it is deleted, and the lambdas never
    // run on a panel that is gone.
    QObject::connect(panel_, &grid::QueryPanel::queryRequested, panel_,
                     [this](const QList<PanelEntry>& entries) { queryPanelRows(entries); });
    QObject::connect(panel_, &grid::QueryPanel::queryCancelled, panel_,
                     [this] { showQueryRows({}, {}); });
    surface_.placePanel(panel_);
    panel_->show();
    return;
  }
  panel_->setVisible(!panel_->isVisible());
}

void StatisticsContribution::chooseQueryFields() {
  core::AppContext& context = surface_.context();
  TfrmQueryFiled dialog(context, surface_.app().title, surface_.app().number, queryFields(),
                        &surface_.window());
  dialog.loadFields();
  // A cancelled dialog, or no panel built yet, leaves nothing to rebuild.
  if (dialog.exec() != QDialog::Accepted || !panel_) return;
  // The panel shows the new fields when it is built next.
  delete panel_;
  panel_ = nullptr;
}

void StatisticsContribution::toggleQueryDialog() {
  // Pressed while rows are narrowed: every row is shown again and the dialog does not open.
  if (queryShown_) {
    showQueryRows({}, {});
    return;
  }
  core::AppContext& context = surface_.context();
  // The dialog is kept between presses, so its conditions and sort survive; only a user of level 0
  // may edit its SQL text.
  if (!query_)
    query_ = std::make_unique<TfrmQuery>(
        *context.connection, *context.prompter,
        QuerySource{surface_.table(), queryFields(), surface_.windowCondition(),
                    context.user.level == 0},
        &surface_.window());
  if (query_->ask())
    showQueryRows(query_->condition(), query_->order());
  else if (QAction* action = commands_.action(QStringLiteral("QueryDialog")))
    action->setChecked(false);
}

// The registered command `name` with another handler, where and when it was.
void takeOver(GridCommands& commands, const char* name, std::function<void()> run) {
  // Commands this window never registered are left alone; the copy changes only run, so it keeps
  // every other setting of the registered command.
  const GridCommand* registered = commands.find(QLatin1String(name));
  if (!registered) return;
  GridCommand command = *registered;
  command.run = std::move(run);
  commands.add(std::move(command));
}

}  // namespace

std::unique_ptr<grid::GridContribution> contributeStatistics(GridSurface& surface,
                                                             GridCommands& commands) {
  auto contribution = std::make_unique<StatisticsContribution>(surface, commands);
  // The caller owns the contribution through the returned unique_ptr and must keep it alive while
  // these handlers can run.
  StatisticsContribution* kept = contribution.get();
  takeOver(commands, "btnStat", [kept] { kept->showStatistics(); });
  takeOver(commands, "btnQuery", [kept] { kept->togglePanel(); });
  takeOver(commands, "N28", [kept] { kept->chooseQueryFields(); });
  GridCommand query = grid::gridCommand(QStringLiteral("QueryDialog"), QStringLiteral("查询..."),
                                        [kept] { kept->toggleQueryDialog(); });
  // Placed in the 数据 menu at position 11.
  query.menu = grid::MenuPlace{QStringLiteral("数据"), 11};
  query.checkable = true;
  commands.add(std::move(query));
  return contribution;
}

void installStatistics() { grid::addGridContributor(contributeStatistics); }

}  // namespace qor::stats
