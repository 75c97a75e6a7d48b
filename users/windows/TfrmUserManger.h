#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;

namespace qor::data {
class Connection;
class Recordset;
}  // namespace qor::data
namespace qor::ui {
class DataGrid;
class Prompter;
}  // namespace qor::ui

namespace qor::users {

// "用户管理": the list of users, with the commands that add, modify and delete them, set a
// user's rights and open the departments.
class TfrmUserManger : public QDialog {
  Q_OBJECT
 public:
  TfrmUserManger(data::Connection& connection, const QString& loggedInUser, ui::Prompter& prompter,
                 QWidget* parent = nullptr);
  ~TfrmUserManger() override;

 private slots:
  void btnAddClick();
  void btnModifyClick();
  void btnDeleteClick();
  void btnRightClick();
  void btnGroupClick();

 private:
  void buildWidgets();
  void openUserList();
  // Enables the commands for the user of the current row.
  void userListAfterScroll();
  bool hasCurrentUser() const;
  QString currentUserName() const;
  QString currentLevelName() const;
  int currentUserId() const;
  void runGuarded(const std::function<void()>& command);

  data::Connection& connection_;
  QString loggedInUser_;
  ui::Prompter& prompter_;
  std::shared_ptr<data::Recordset> users_;
  ui::DataGrid* userList_ = nullptr;
  QPushButton* addButton_ = nullptr;
  QPushButton* modifyButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* rightButton_ = nullptr;
  QPushButton* groupButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

// Opens user management modally.
void showUserManagement(data::Connection& connection, const QString& loggedInUser,
                        ui::Prompter& prompter, QWidget* parent);

}  // namespace qor::users
