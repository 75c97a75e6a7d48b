#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "grid/ClassRosterTables.h"
#include "grid/SearchableFields.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class Prompter;
}

namespace qor::grid {

class GroupTree;

// The class-roster view of a grid window on a student table: the students of the class
// chosen in the class tree as a list with a tick box each, and the command of the window's
// title (毕业处理, 升级处理 or 学生调班) applied to the ticked ones.
class ClassRoster : public QWidget {
  Q_OBJECT

 public:
  ClassRoster(data::Connection& connection, ui::Prompter& prompter, QWidget* parent = nullptr);

  void attach(std::shared_ptr<data::Recordset> records, const RosterTable& table,
              const FieldCaption& caption);
  // Lists the students the records now hold (those of the class chosen); without a class
  // (the tree's root) the list is empty and the commands are off.
  void showClass(const std::optional<QString>& className);
  // Lists the class chosen in the tree, which groups by the table's class column alone.
  void followClassTree(GroupTree& tree);

  void graduateClick();
  void changeClassClick();

 signals:
  void closeRequested();

 private:
  void fillList();
  void tickAll(bool ticked);
  QList<int> tickedRows() const;
  // Applies `change` to the record of each ticked row, from the last row up, removing the
  // row once its record is saved; answers how many were done. A failure ends the run and
  // leaves the records done until then changed.
  int applyToTicked(const std::function<void(data::Recordset&)>& change);

  data::Connection& connection_;
  ui::Prompter& prompter_;
  std::shared_ptr<data::Recordset> records_;
  RosterTable table_;
  QStringList columns_;  // the fields listed, in order
  std::optional<QString> className_;

  QTreeWidget* list_;
  QCheckBox* tickAll_;
  QList<QPushButton*> commands_;
};

}  // namespace qor::grid
