// The class-roster mode of a grid window: a student table shown as a ticked list per class,
// with the command of the window's title.
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "grid/ClassRosterTables.h"
#include "grid/windows/ClassRoster.h"
#include "grid/windows/GroupTree.h"
#include "grid/windows/TfrmDBGridParts.h"
#include "grid/windows/TfrmDBGridSurface.h"

namespace qor::grid {

void TfrmDBGrid::enterRosterMode(const RosterTable& table) {
  d_->mode = GridMode::ClassRoster;
  openData();
  if (!d_->records) return;
  menuBar()->hide();
  d_->toolBar->hide();
  d_->gridAndDetails->hide();
  d_->app.recordHint = QStringLiteral("学生数");
  showRecordCount();
  auto* roster = new ClassRoster(*d_->context.connection, *d_->context.prompter, centralWidget());
  d_->roster = roster;
  d_->gridArea->insertWidget(0, roster, 1);
  roster->show();
  roster->attach(d_->records, table, d_->surface->fieldCaption());
  connect(roster, &ClassRoster::closeRequested, this, &TfrmDBGrid::closeWindow);
  connect(d_->groupTree, &GroupTree::nodeChosen, roster, [roster](const QStringList& values) {
    roster->showClass(values.isEmpty() ? std::nullopt : std::optional(values.first()));
  });
  d_->groupTree->showFixedLevel(table.classColumn, QStringLiteral("班级分组"), 180);
}

}  // namespace qor::grid
