#include "shell/windows/TfrmPassword.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "core/library/UserPasswords.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "shell/ActivityLog.h"
#include "shell/GuardedAction.h"
#include "shell/UserAccounts.h"

namespace qor::shell {

namespace {

const QString kCaption = QStringLiteral("系统提示");
const QString kChangePassword = QStringLiteral("更改密码");

QLineEdit* maskedEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

}  // namespace

TfrmPassword::TfrmPassword(core::AppContext& context, const QString& userName, QWidget* parent)
    : QDialog(parent), context_(context), userName_(userName) {
  setObjectName(QStringLiteral("frmPassword"));
  setWindowTitle(kChangePassword);
  userNameLabel_ = new QLabel(userName, this);
  userNameLabel_->setObjectName(QStringLiteral("lblUserName"));
  oldPasswordEdit_ = maskedEdit("OldPassword", this);
  newPasswordEdit_ = maskedEdit("edtPassword1", this);
  confirmPasswordEdit_ = maskedEdit("edtPassword2", this);
  okButton_ = new QPushButton(QStringLiteral("确定"), this);
  okButton_->setObjectName(QStringLiteral("btnOk"));
  okButton_->setDefault(true);
  cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
  cancelButton_->setObjectName(QStringLiteral("btnCancel"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("用户名:"), userNameLabel_);
  form->addRow(QStringLiteral("旧密码(&O):"), oldPasswordEdit_);
  form->addRow(QStringLiteral("新密码(&P):"), newPasswordEdit_);
  form->addRow(QStringLiteral("确认新密码(&C):"), confirmPasswordEdit_);
  QHBoxLayout* buttons = ui::buttonRow({okButton_, cancelButton_});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);

  connect(okButton_, &QPushButton::clicked, this, &TfrmPassword::btnOkClick);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPassword::btnOkClick() {
  runGuarded(context_, [this] { changePassword(); });
}

void TfrmPassword::changePassword() {
  ui::Prompter& prompter = *context_.prompter;
  if (!checkLogin(context_, userName_, oldPasswordEdit_->text())) {
    prompter.error(kCaption,
                   QStringLiteral("密码不正确，请重新输入密码。密码的字母必须使用正确的大小写。"
                                  "请确定是否因为疏忽而按下了Caps Lock"));
    writeLog(context_, kChangePassword, QStringLiteral("失败"));
    return;
  }
  if (newPasswordEdit_->text() != confirmPasswordEdit_->text()) {
    prompter.warn(kCaption, QStringLiteral("您输入的密码不匹配。请在两个文本框中输入新密码。"));
    newPasswordEdit_->clear();
    confirmPasswordEdit_->clear();
    newPasswordEdit_->setFocus();
    return;
  }
  {
    ui::WaitCursor wait;
    core::setUserPassword(*context_.connection, userName_, newPasswordEdit_->text());
  }
  prompter.inform(kCaption, QStringLiteral("您的密码已修改"));
  writeLog(context_, kChangePassword, QStringLiteral("成功"));
  accept();
}

void showPasswordDialog(core::AppContext& context, const QString& userName, QWidget* parent) {
  TfrmPassword dialog(context, userName, parent);
  dialog.exec();
}

}  // namespace qor::shell
