#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;

namespace qor::data {
class Connection;
class Recordset;
class RecordsetModel;
}  // namespace qor::data
namespace qor::ui {
class DataGrid;
class Prompter;
}  // namespace qor::ui

namespace qor::users {

// "部门管理": the departments (usys_usergroup) edited in a grid. A row is saved when the
// grid leaves it or the window closes; a new row left without a name is dropped.
class TfrmUserGroup : public QDialog {
  Q_OBJECT
 public:
  TfrmUserGroup(data::Connection& connection, ui::Prompter& prompter, QWidget* parent = nullptr);
  ~TfrmUserGroup() override;

  void done(int result) override;

 private slots:
  void btnAddClick();
  void btnModifyClick();
  void btnDeleteClick();

 private:
  void buildWidgets();
  void openGroups();
  // A new row is not kept without a name.
  void dropUnnamedNewRow();
  // Saves the row being edited; false when the database refused it.
  bool leaveEditedRow();
  void editCurrentCell();
  bool runGuarded(const std::function<void()>& command);

  data::Connection& connection_;
  ui::Prompter& prompter_;
  std::shared_ptr<data::Recordset> groups_;
  data::RecordsetModel* model_ = nullptr;
  ui::DataGrid* groupList_ = nullptr;
  QPushButton* addButton_ = nullptr;
  QPushButton* modifyButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace qor::users
