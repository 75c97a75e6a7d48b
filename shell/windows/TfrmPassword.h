#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qor::core {
struct AppContext;
}

namespace qor::shell {

// "更改密码": the user proves the old password and types the new one twice.
class TfrmPassword : public QDialog {
  Q_OBJECT
 public:
  TfrmPassword(core::AppContext& context, const QString& userName, QWidget* parent = nullptr);

 private slots:
  void btnOkClick();

 private:
  void changePassword();

  core::AppContext& context_;
  QString userName_;
  QLabel* userNameLabel_ = nullptr;
  QLineEdit* oldPasswordEdit_ = nullptr;
  QLineEdit* newPasswordEdit_ = nullptr;
  QLineEdit* confirmPasswordEdit_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

// Shows the password dialog modally for the user.
void showPasswordDialog(core::AppContext& context, const QString& userName, QWidget* parent);

}  // namespace qor::shell
