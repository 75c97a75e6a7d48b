#pragma once

#include <QList>
#include <memory>

#include "grid/NewRecordPlace.h"
#include "grid/commands/GridContribution.h"

namespace qor::grid {

// Adding, changing, copying and deleting the records of a grid window: the edit mode, carry
// mode, single and multi-row copies and deletes, clearing the record set, and the question
// about a record still being edited when the window closes.
class RecordEditing : public GridContribution {
 public:
  static std::unique_ptr<GridContribution> contribute(GridSurface& surface, GridCommands& commands);

  RecordEditing(GridSurface& surface, GridCommands& commands);

  void recordsOpened() override;
  bool mayClose() override;

 private:
  void registerCommands();
  bool editable() const;
  void setEditable(bool editable);
  void add();
  void modify();
  void startNewRecord(NewRecordPlace place);
  void showNewRecord();
  void copyRecord(NewRecordPlace place);
  void copySelectedRows();
  void removeCurrent();
  void removeSelectedRows();
  void removeAll();
  QList<int> selectedRows() const;

  GridSurface& surface_;
  GridCommands& commands_;
  // Set while one command deletes several records: they are not confirmed one by one.
  bool bulkDeleting_ = false;
};

}  // namespace qor::grid
