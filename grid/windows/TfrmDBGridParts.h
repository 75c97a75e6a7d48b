// What a grid window keeps: the application shown, its records, its widgets and the
// collaborators that contribute its commands. Seen by the window's own sources only.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "core/library/AppContext.h"
#include "core/records/DepartmentRestriction.h"
#include "grid/GridStatement.h"
#include "grid/commands/GridCommands.h"
#include "grid/commands/GridContribution.h"
#include "grid/windows/CalculatedColumnSet.h"
#include "grid/windows/GridHost.h"
#include "grid/windows/TfrmDBGrid.h"
#include "platform/ui/GridPrintTexts.h"
#include "users/AppRights.h"

class QHBoxLayout;
class QLabel;
class QToolBar;
class QVBoxLayout;

namespace qor::grid {

class BirthdayMode;
class ClassRoster;
class DetailTabs;
class FindBar;
class GridRecordsModel;
class GroupTree;
class RecordRules;

// How Enter moves in the grid: to the next column ("回车方式" ticked) or the next record.
enum class EnterMoves { NextColumn, NextRecord };
enum class GridLines { Both, Horizontal, Vertical, None };

struct TfrmDBGrid::Parts {
  Parts(core::AppContext& context, GridHost host);
  ~Parts();

  core::AppContext& context;
  GridHost host;
  core::CurrentApp app;
  QString table;
  QString fullFilter;
  GridMode mode = GridMode::Ordinary;
  // The query the user narrowed the rows to (查询), and its order; empty shows every row.
  BoundCondition queryCondition;
  QString queryOrder;
  DepartmentRestriction restriction;
  // The user may change the application's records (system user, owner or update right),
  // and the rights on them (all of them where they do not apply).
  bool canUpdate = true;
  bool isOwner = false;
  users::AppRights rights{true, true, true, true, true, true};
  bool statistics = false;
  EnterMoves enterMoves = EnterMoves::NextColumn;
  // The keys held at the last click on a column title.
  Qt::KeyboardModifiers titleClickModifiers;
  // Rows being added to or dropped from the grid's model (nested changes counted).
  int rowsChanging = 0;
  CalculatedColumnSet calculatedColumns;
  ui::GridPrintTexts printTexts;

  std::shared_ptr<data::Recordset> records;
  std::unique_ptr<RecordRules> recordRules;
  GridRecordsModel* model = nullptr;
  ui::DataGrid* grid = nullptr;
  QLabel* recordNumber = nullptr;
  QLabel* remark = nullptr;
  DetailTabs* detailTabs = nullptr;
  FindBar* findBar = nullptr;
  BirthdayMode* birthdays = nullptr;  // the panel of the birthday mode above the grid
  ClassRoster* roster = nullptr;      // the class roster that stands in for the grid
  QVBoxLayout* gridArea = nullptr;
  QWidget* gridAndDetails = nullptr;  // the grid and its detail tabs, the find bar under them
  QHBoxLayout* columns = nullptr;     // the group tree beside the grid area
  GroupTree* groupTree = nullptr;
  QToolBar* toolBar = nullptr;

  std::unique_ptr<Surface> surface;
  GridCommands commands;
  std::vector<std::unique_ptr<GridContribution>> contributions;
};

}  // namespace qor::grid
