#pragma once

#include <QList>

#include "grid/SearchableFields.h"
#include "grid/commands/GridContribution.h"

namespace qor::grid {

class FindBar;
class GroupTree;
class TfrmLocate;
class TfrmReplace;
struct OfferedField;

// The fields the grid window's find bar and group panel offer, in data set order.
QList<OfferedField> offeredFields(const data::Recordset& records, const FieldCaption& caption);

// The find and group commands of a grid window: the find bar and the group panel of the
// window, the record-find, replace and duplicate-check dialogs.
class FindingCommands : public GridContribution {
 public:
  FindingCommands(GridSurface& surface, GridCommands& commands, FindBar& findBar,
                  GroupTree& groupTree);

  void recordsOpened() override;
  void toggleFindBar();

 private:
  void locate();
  void replace();
  void checkDuplicates();
  void editGroups();

  GridSurface& surface_;
  FindBar& findBar_;
  GroupTree& groupTree_;
  // Made once per record set shown and re-used: they list the fields of one application.
  TfrmLocate* locateDialog_ = nullptr;
  TfrmReplace* replaceDialog_ = nullptr;
};

}  // namespace qor::grid
