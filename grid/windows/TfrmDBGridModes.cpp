// The special modes of a grid window: the birthday panel above the grid, or the class
// roster in its place; both hide the window's menu and tool bar.
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "grid/ClassRosterTables.h"
#include "grid/windows/BirthdayMode.h"
#include "grid/windows/ClassRoster.h"
#include "grid/windows/GroupTree.h"
#include "grid/windows/TfrmDBGridParts.h"
#include "grid/windows/TfrmDBGridSurface.h"

namespace qor::grid {

void TfrmDBGrid::enterBirthdayMode(const QString& dateColumn) {
  d_->mode = GridMode::Birthdays;
  d_->fullFilter.clear();
  d_->toolBar->hide();
  menuBar()->hide();
  d_->birthdays = new BirthdayMode(*d_->context.connection, dateColumn, centralWidget());
  d_->gridArea->insertWidget(0, d_->birthdays);
  d_->birthdays->show();
  connect(d_->birthdays, &BirthdayMode::printRequested, this,
          [this] { d_->commands.run(QStringLiteral("btnPrint")); });
  connect(d_->birthdays, &BirthdayMode::closeRequested, this, &TfrmDBGrid::closeWindow);
  connect(d_->birthdays, &BirthdayMode::spanChosen, this, &TfrmDBGrid::openData);
  d_->birthdays->start();
}

void TfrmDBGrid::enterRosterMode(const RosterTable& table) {
  d_->mode = GridMode::ClassRoster;
  openData();
  if (!d_->records) return;
  menuBar()->hide();
  d_->toolBar->hide();
  d_->gridAndDetails->hide();
  d_->app.recordHint = QStringLiteral("学生数");
  showRecordCount();
  d_->roster = new ClassRoster(*d_->context.connection, *d_->context.prompter, centralWidget());
  d_->gridArea->insertWidget(0, d_->roster, 1);
  d_->roster->show();
  d_->roster->attach(d_->records, table, d_->surface->fieldCaption());
  connect(d_->roster, &ClassRoster::closeRequested, this, &TfrmDBGrid::closeWindow);
  d_->roster->followClassTree(*d_->groupTree);
}

void TfrmDBGrid::leaveMode() {
  d_->mode = GridMode::Ordinary;
  delete d_->birthdays;
  d_->birthdays = nullptr;
  delete d_->roster;
  d_->roster = nullptr;
  menuBar()->show();
  d_->toolBar->show();
  d_->gridAndDetails->show();
}

BoundCondition TfrmDBGrid::modeCondition() const {
  return d_->birthdays ? d_->birthdays->condition() : BoundCondition{};
}

}  // namespace qor::grid
