#pragma once

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qor::data {
class Connection;
}
namespace qor::ui {
class Prompter;
}

namespace qor::users {

struct UserFields;

// "新添用户": adds a user, or modifies the user of `modifiedUserId`. A modified user's
// password is never shown: an empty password box keeps it, unless "清除口令" is ticked.
class TfrmAddModiUser : public QDialog {
  Q_OBJECT
 public:
  TfrmAddModiUser(data::Connection& connection, ui::Prompter& prompter,
                  std::optional<int> modifiedUserId, QWidget* parent = nullptr);

 private slots:
  void btnOKClick();

 private:
  void buildWidgets();
  void fillGroupList();
  void showUser(const UserFields& user);
  UserFields typedUser() const;
  void saveUser();

  data::Connection& connection_;
  ui::Prompter& prompter_;
  std::optional<int> modifiedUserId_;
  QLineEdit* userNameEdit_ = nullptr;
  QLineEdit* passwordEdit_ = nullptr;
  QCheckBox* clearPasswordCheck_ = nullptr;
  QComboBox* levelList_ = nullptr;
  QComboBox* groupList_ = nullptr;
  QLineEdit* userCodeEdit_ = nullptr;
  QComboBox* userStateList_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace qor::users
