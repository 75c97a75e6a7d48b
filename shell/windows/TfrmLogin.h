#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qor::core {
struct AppContext;
}

namespace qor::data {
class DataError;
}

namespace qor::shell {

// How a login or unlock dialog ended. EndProgram: a failed or cancelled login under
// `UserCancel`, or the user chose to quit on a lock screen that can no longer check passwords.
enum class LoginOutcome { LoggedIn, Refused, EndProgram };

// The login dialog "用户登录". In unlock mode it is the lock screen of a locked application:
// only the current user's password leaves it, or quitting the program once the database
// that checks the password is lost.
class TfrmLogin : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Login, Unlock };

  // Opening in login mode reads usys_users and rebuilds it when it cannot be opened;
  // a failure of the rebuild throws the data layer's error.
  TfrmLogin(core::AppContext& context, Mode mode, QWidget* parent = nullptr);

  // How the dialog ended; meaningful once it is closed.
  LoginOutcome outcome() const { return outcome_; }

  void reject() override;

 private slots:
  void ComboUserChange();
  void btnOkClick();
  void btnCancelClick();
  void btnPassClick();

 private:
  void buildControls();
  void prepareLogin();
  void prepareUnlock();
  void unlock();
  void offerExit(const data::DataError& error);
  void loggedIn();
  void loginFailed();
  void closeRefused();
  bool usesUserList() const;

  core::AppContext& context_;
  Mode mode_;
  int failures_ = 0;
  LoginOutcome outcome_ = LoginOutcome::Refused;
  QGroupBox* securityGroup_ = nullptr;
  QLabel* picture_ = nullptr;
  QLineEdit* userNameEdit_ = nullptr;
  QComboBox* userList_ = nullptr;
  QLineEdit* passwordEdit_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* changePasswordButton_ = nullptr;
};

// Shows the login dialog modally and tells how it ended.
LoginOutcome showLoginDialog(core::AppContext& context, TfrmLogin::Mode mode, QWidget* parent);

}  // namespace qor::shell
