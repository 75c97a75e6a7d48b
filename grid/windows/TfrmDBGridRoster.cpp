// The class-roster mode of a grid window: a student table shown as a ticked list per class,
// with the command of the window's title.
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "grid/ClassRosterTables.h"
#include "grid/windows/ClassRoster.h"
#include "grid/windows/GroupTree.h"
#include "grid/windows/TfrmDBGrid.h"

namespace qor::grid {

void TfrmDBGrid::enterRosterMode(const RosterTable& table) {
  mode_ = GridMode::ClassRoster;
  openData();
  if (!records_) return;
  menuBar()->hide();
  toolBar_->hide();
  gridAndDetails_->hide();
  app_.recordHint = QStringLiteral("学生数");
  showRecordCount();
  auto* roster = new ClassRoster(*context_.connection, *context_.prompter, centralWidget());
  roster_ = roster;
  gridArea_->insertWidget(0, roster, 1);
  roster->show();
  roster->attach(records_, table, fieldCaption());
  connect(roster, &ClassRoster::closeRequested, this, &TfrmDBGrid::closewindowClick);
  connect(groupTree_, &GroupTree::nodeChosen, roster, [roster](const QStringList& values) {
    roster->showClass(values.isEmpty() ? std::nullopt : std::optional(values.first()));
  });
  groupTree_->showFixedLevel(table.classColumn, QStringLiteral("班级分组"), 180);
}

}  // namespace qor::grid
