// The find bar and the group tree of a grid window.
#include <QHBoxLayout>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "grid/GridRecordsModel.h"
#include "grid/commands/FindingCommands.h"
#include "grid/windows/FindBar.h"
#include "grid/windows/GroupTree.h"
#include "grid/windows/TfrmDBGridParts.h"
#include "grid/windows/TfrmDBGridSurface.h"
#include "platform/data/Recordset.h"
#include "platform/ui/DataGrid.h"

namespace qor::grid {

void TfrmDBGrid::buildFinding() {
  QWidget* central = centralWidget();
  d_->findBar = new FindBar(*d_->context.connection, *d_->context.prompter, central);
  d_->findBar->hide();
  d_->gridArea->addWidget(d_->findBar);
  d_->groupTree = new GroupTree(*d_->context.connection, *d_->context.prompter,
                                *d_->context.settings, d_->context.app.groupShowsCounts, central);
  d_->columns->addWidget(d_->groupTree);
  d_->columns->addWidget(d_->groupTree->showButton());
  connect(d_->groupTree, &GroupTree::savedToFile, this,
          [this](const QString& path) { d_->host.openUrl(QUrl::fromLocalFile(path)); });
  connect(d_->grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    const int field = d_->model ? d_->model->fieldIndexOfColumn(index.column()) : -1;
    if (field >= 0)
      d_->findBar->takeCellValue(d_->records->field(field).name, index.data().toString());
  });
}

void TfrmDBGrid::attachFinding() {
  const QList<OfferedField> fields = offeredFields(*d_->records, d_->surface->fieldCaption());
  const QString windowFilter = d_->fullFilter;
  d_->findBar->attach(d_->records, d_->table, fields, windowFilter);
  const BoundCondition treeCondition =
      groupTreeCondition(*d_->context.connection, d_->fullFilter, d_->restriction);
  const bool wholeTable = d_->restriction.isEmpty() && modeCondition().text.isEmpty();
  d_->groupTree->attach({d_->records, d_->table, d_->app.title, d_->app.groupHint, fields,
                         treeCondition.text, treeCondition.params, windowFilter, wholeTable});
  d_->groupTree->loadGroupSettings();
}

void TfrmDBGrid::ToolButton1Click() { d_->commands.run(QStringLiteral("ToolButton1")); }

}  // namespace qor::grid
