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

namespace qor::shell {

// The login dialog "用户登录". In unlock mode it is the lock screen of a locked application:
// only the current user's password leaves it.
class TfrmLogin : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Login, Unlock };

  // Opening in login mode reads usys_users and rebuilds it when it cannot be opened;
  // a failure of the rebuild throws the data layer's error.
  TfrmLogin(core::AppContext& context, Mode mode, QWidget* parent = nullptr);

  // True after a failed or cancelled login when the settings ask the program to end then.
  bool endsProgram() const { return endsProgram_; }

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
  void loggedIn();
  void loginFailed();
  void endProgram();
  bool usesUserList() const;

  core::AppContext& context_;
  Mode mode_;
  int failures_ = 0;
  bool endsProgram_ = false;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Image1 = nullptr;
  QLineEdit* UName = nullptr;
  QComboBox* ComboUser = nullptr;
  QLineEdit* Password = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnPass = nullptr;
};

// Shows the login dialog modally; true when a user logged in (or unlocked the application).
// `endsProgram` receives the dialog's request to end the program.
bool showLoginDialog(core::AppContext& context, TfrmLogin::Mode mode, QWidget* parent,
                     bool* endsProgram = nullptr);

}  // namespace qor::shell
