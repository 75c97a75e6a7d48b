#include "shell/windows/TfrmLogin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/library/AppContext.h"
#include "core/library/ProgramSettings.h"
#include "core/schema/TableRepair.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/LoginSettings.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Prompter.h"
#include "shell/ActivityLog.h"
#include "shell/GuardedAction.h"
#include "shell/UserAccounts.h"
#include "shell/windows/TfrmPassword.h"
#include "users/UserNames.h"

namespace qor::shell {

namespace {

const QString kLoginMessage = QStringLiteral("登录消息");
const QString kLocked = QStringLiteral("应用已琐定");

// Opening the users table, as the dialog does before it offers the list.
void openUsersTable(data::Connection& connection) {
  data::openRecordset(connection, QStringLiteral("select * from usys_users"));
}

QStringList userNames(data::Connection& connection) {
  const QString names = users::GetUserNames(connection);
  return names.isEmpty() ? QStringList() : names.split(QStringLiteral("\r\n"));
}

}  // namespace

TfrmLogin::TfrmLogin(core::AppContext& context, Mode mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      context_(context),
      mode_(mode) {
  setObjectName(QStringLiteral("frmLogin"));
  buildControls();
  if (mode_ == Mode::Login)
    prepareLogin();
  else
    prepareUnlock();
  passwordEdit_->setFocus();
}

void TfrmLogin::buildControls() {
  setWindowTitle(QStringLiteral("用户登录"));
  securityGroup_ = new QGroupBox(QStringLiteral("安全检查"), this);
  securityGroup_->setObjectName(QStringLiteral("GroupBox1"));
  picture_ = new QLabel(securityGroup_);
  picture_->setObjectName(QStringLiteral("Image1"));
  userNameEdit_ = new QLineEdit(securityGroup_);
  userNameEdit_->setObjectName(QStringLiteral("UName"));
  userList_ = new QComboBox(securityGroup_);
  userList_->setObjectName(QStringLiteral("ComboUser"));
  passwordEdit_ = new QLineEdit(securityGroup_);
  passwordEdit_->setObjectName(QStringLiteral("Password"));
  passwordEdit_->setEchoMode(QLineEdit::Password);
  okButton_ = new QPushButton(QStringLiteral("确定"), this);
  okButton_->setObjectName(QStringLiteral("btnOk"));
  okButton_->setDefault(true);
  cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
  cancelButton_->setObjectName(QStringLiteral("btnCancel"));
  changePasswordButton_ = new QPushButton(QStringLiteral("更改密码"), this);
  changePasswordButton_->setObjectName(QStringLiteral("btnPass"));

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("用户名:")), 0, 0);
  fields->addWidget(userNameEdit_, 0, 1);
  fields->addWidget(userList_, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("密  码:")), 1, 0);
  fields->addWidget(passwordEdit_, 1, 1);
  auto* group = new QHBoxLayout(securityGroup_);
  group->addWidget(picture_, 0, Qt::AlignTop);
  group->addLayout(fields, 1);
  QHBoxLayout* buttons = ui::buttonRow({okButton_, cancelButton_, changePasswordButton_});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(securityGroup_);
  layout->addLayout(buttons);

  connect(userList_, &QComboBox::activated, this, &TfrmLogin::ComboUserChange);
  connect(okButton_, &QPushButton::clicked, this, &TfrmLogin::btnOkClick);
  connect(cancelButton_, &QPushButton::clicked, this, &TfrmLogin::btnCancelClick);
  connect(changePasswordButton_, &QPushButton::clicked, this, &TfrmLogin::btnPassClick);
}

bool TfrmLogin::usesUserList() const {
  return core::readProgramSettings(*context_.settings).userList;
}

void TfrmLogin::prepareLogin() {
  data::Connection& connection = *context_.connection;
  try {
    openUsersTable(connection);
  } catch (const data::DataError& error) {
    if (!error.is(data::DataErrorKind::MissingTable)) throw;
    core::repairTable(connection, QStringLiteral("usys_Users"));
    openUsersTable(connection);
  }
  picture_->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
  QString name;
  if (context_.settings->readBool(QStringLiteral("Splash"), QStringLiteral("UserName"), true)) {
    name = context_.user.userName;
    if (name.isEmpty()) name = settings::readLoginSettings(*context_.settings).userName;
  }
  userNameEdit_->setText(name);
  if (usesUserList()) {
    userNameEdit_->hide();
    userList_->addItems(userNames(connection));
    userList_->setCurrentIndex(userList_->findText(name));
  } else {
    userList_->hide();
  }
}

void TfrmLogin::prepareUnlock() {
  const QString user = context_.user.userName;
  setWindowTitle(QStringLiteral("解除应用锁定"));
  picture_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
  userNameEdit_->setText(user);
  userNameEdit_->setEnabled(false);
  userList_->addItem(user);
  userList_->setEnabled(false);
  if (usesUserList())
    userNameEdit_->hide();
  else
    userList_->hide();
  cancelButton_->setEnabled(false);
  changePasswordButton_->hide();
  securityGroup_->setTitle(QStringLiteral("只能由") + user + QStringLiteral("来解除琐定"));
}

void TfrmLogin::ComboUserChange() { userNameEdit_->setText(userList_->currentText()); }

void TfrmLogin::btnOkClick() {
  if (mode_ == Mode::Unlock) {
    unlock();
    return;
  }
  runGuarded(context_, [this] {
    if (checkLogin(context_, userNameEdit_->text(), passwordEdit_->text()))
      loggedIn();
    else
      loginFailed();
  });
}

void TfrmLogin::unlock() {
  bool matches = false;
  try {
    matches = checkLogin(context_, userNameEdit_->text(), passwordEdit_->text());
  } catch (const data::DataError& error) {
    offerExit(error);
    return;
  }
  if (matches) {
    loggedIn();
    return;
  }
  passwordEdit_->clear();
  context_.prompter->error(
      kLocked, QStringLiteral("密码不正确，请重新输入密码。密码的字母必须使用正确的大小写。"
                              "请确定是否因为疏忽而按下了Caps Lock"));
}

void TfrmLogin::offerExit(const data::DataError& error) {
  // Without the database no password can be checked, and the lock screen has no other way
  // out: quitting is the only choice left that keeps the application locked.
  const ui::Button answer = context_.prompter->message(
      kLocked, QStringLiteral("无法验证密码：与数据库的连接已中断。是否退出系统?"),
      ui::Icon::Question, ui::Button::Yes | ui::Button::No, error.message());
  if (answer != ui::Button::Yes) return;
  outcome_ = LoginOutcome::EndProgram;
  QDialog::reject();
}

void TfrmLogin::loggedIn() {
  outcome_ = LoginOutcome::LoggedIn;
  context_.user.userName = userNameEdit_->text();
  settings::writeLoginUserName(*context_.settings, context_.user.userName);
  accept();
}

void TfrmLogin::loginFailed() {
  ui::Prompter& prompter = *context_.prompter;
  prompter.warn(kLoginMessage,
                QStringLiteral("系统无法让您登录。请确定您的用户名，然后再次输入密码。"
                               "密码必须使用正确的大小写。请确定是否因为疏忽而按下了Caps Lock。"));
  ++failures_;
  if (failures_ < core::readProgramSettings(*context_.settings).loginCount) return;
  prompter.warn(kLoginMessage, QStringLiteral("登录失败，请于管理员联系!"));
  closeRefused();
}

void TfrmLogin::btnCancelClick() {
  runGuarded(context_, [this] { writeLogRepairing(context_, QStringLiteral("取消登录")); });
  context_.user.userName.clear();
  closeRefused();
}

void TfrmLogin::closeRefused() {
  if (core::readProgramSettings(*context_.settings).userCancel) outcome_ = LoginOutcome::EndProgram;
  QDialog::reject();
}

void TfrmLogin::reject() {
  // Escape and the window's close act as Cancel; the lock screen cannot be left that way.
  if (mode_ == Mode::Login) btnCancelClick();
}

void TfrmLogin::btnPassClick() {
  ui::Prompter& prompter = *context_.prompter;
  if (usesUserList() && userList_->currentIndex() < 0) {
    prompter.inform(kLoginMessage, QStringLiteral("选择用户名!"));
    return;
  }
  if (!usesUserList() && userNameEdit_->text().isEmpty()) {
    prompter.inform(kLoginMessage, QStringLiteral("输入用户名!"));
    return;
  }
  runGuarded(context_, [&] {
    if (userExists(context_, userNameEdit_->text())) {
      showPasswordDialog(context_, userNameEdit_->text(), this);
      return;
    }
    prompter.inform(kLoginMessage, QStringLiteral("非法用户名或口令!"));
    userNameEdit_->setFocus();
  });
}

LoginOutcome showLoginDialog(core::AppContext& context, TfrmLogin::Mode mode, QWidget* parent) {
  TfrmLogin dialog(context, mode, parent);
  dialog.exec();
  return dialog.outcome();
}

}  // namespace qor::shell
