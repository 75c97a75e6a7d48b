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
#include "core/schema/TableRepair.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/Prompter.h"
#include "shell/ActivityLog.h"
#include "shell/GuardedAction.h"
#include "shell/windows/TfrmPassword.h"
#include "shell/UserAccounts.h"

namespace qor::shell {

namespace {

const QString kQor2000 = QStringLiteral("qor2000");
const QString kLoginMessage = QStringLiteral("登录消息");
const QString kDefaultUserName = QStringLiteral("系统管理员");

// Opening the users table, as the dialog does before it offers the list.
void openUsersTable(data::Connection& connection) {
  connection.query(QStringLiteral("select * from usys_users"));
}

QStringList userNames(data::Connection& connection) {
  QStringList names;
  const auto users = connection.query(QStringLiteral("Select uid  from  usys_users"));
  for (users->first(); !users->eof(); users->next()) names << users->value(0).toString().trimmed();
  return names;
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
  Password->setFocus();
}

void TfrmLogin::buildControls() {
  setWindowTitle(QStringLiteral("用户登录"));
  GroupBox1 = new QGroupBox(QStringLiteral("安全检查"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  Image1 = new QLabel(GroupBox1);
  Image1->setObjectName(QStringLiteral("Image1"));
  UName = new QLineEdit(GroupBox1);
  UName->setObjectName(QStringLiteral("UName"));
  ComboUser = new QComboBox(GroupBox1);
  ComboUser->setObjectName(QStringLiteral("ComboUser"));
  Password = new QLineEdit(GroupBox1);
  Password->setObjectName(QStringLiteral("Password"));
  Password->setEchoMode(QLineEdit::Password);
  btnOk = new QPushButton(QStringLiteral("确定"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnPass = new QPushButton(QStringLiteral("更改密码"), this);
  btnPass->setObjectName(QStringLiteral("btnPass"));

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("用户名:")), 0, 0);
  fields->addWidget(UName, 0, 1);
  fields->addWidget(ComboUser, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("密  码:")), 1, 0);
  fields->addWidget(Password, 1, 1);
  auto* group = new QHBoxLayout(GroupBox1);
  group->addWidget(Image1, 0, Qt::AlignTop);
  group->addLayout(fields, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnPass);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addLayout(buttons);

  connect(ComboUser, &QComboBox::activated, this, &TfrmLogin::ComboUserChange);
  connect(btnOk, &QPushButton::clicked, this, &TfrmLogin::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmLogin::btnCancelClick);
  connect(btnPass, &QPushButton::clicked, this, &TfrmLogin::btnPassClick);
}

bool TfrmLogin::usesUserList() const {
  return context_.settings->readBool(kQor2000, QStringLiteral("UserList"), true);
}

void TfrmLogin::prepareLogin() {
  data::Connection& connection = *context_.connection;
  try {
    openUsersTable(connection);
  } catch (const data::DataError&) {
    core::repairTable(connection, QStringLiteral("usys_Users"));
    openUsersTable(connection);
  }
  Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
  QString name;
  if (context_.settings->readBool(QStringLiteral("Splash"), QStringLiteral("UserName"), true)) {
    name = context_.user.userName;
    if (name.isEmpty())
      name = context_.settings->readString(QStringLiteral("Login"), QStringLiteral("UserName"),
                                           kDefaultUserName);
  }
  UName->setText(name);
  if (usesUserList()) {
    UName->hide();
    ComboUser->addItems(userNames(connection));
    ComboUser->setCurrentIndex(ComboUser->findText(name));
  } else {
    ComboUser->hide();
  }
}

void TfrmLogin::prepareUnlock() {
  const QString user = context_.user.userName;
  setWindowTitle(QStringLiteral("解除应用锁定"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
  UName->setText(user);
  UName->setEnabled(false);
  ComboUser->addItem(user);
  ComboUser->setEnabled(false);
  if (usesUserList())
    UName->hide();
  else
    ComboUser->hide();
  btnCancel->setEnabled(false);
  btnPass->hide();
  GroupBox1->setTitle(QStringLiteral("只能由") + user + QStringLiteral("来解除琐定"));
}

void TfrmLogin::ComboUserChange() { UName->setText(ComboUser->currentText()); }

void TfrmLogin::btnOkClick() {
  runGuarded(context_, [this] {
    if (checkLogin(context_, UName->text(), Password->text()))
      loggedIn();
    else
      loginFailed();
  });
}

void TfrmLogin::loggedIn() {
  context_.user.userName = UName->text();
  context_.settings->writeString(QStringLiteral("Login"), QStringLiteral("UserName"),
                                 context_.user.userName);
  accept();
}

void TfrmLogin::loginFailed() {
  ui::Prompter& prompter = *context_.prompter;
  if (mode_ == Mode::Unlock) {
    Password->clear();
    prompter.error(QStringLiteral("应用已琐定"),
                   QStringLiteral("密码不正确，请重新输入密码。密码的字母必须使用正确的大小写。"
                                  "请确定是否因为疏忽而按下了Caps Lock"));
    return;
  }
  prompter.warn(kLoginMessage,
                QStringLiteral("系统无法让您登录。请确定您的用户名，然后再次输入密码。"
                               "密码必须使用正确的大小写。请确定是否因为疏忽而按下了Caps Lock。"));
  ++failures_;
  if (failures_ < context_.settings->readInteger(kQor2000, QStringLiteral("LoginCount"), 3)) return;
  prompter.warn(kLoginMessage, QStringLiteral("登录失败，请于管理员联系!"));
  endProgram();
  QDialog::reject();
}

void TfrmLogin::btnCancelClick() {
  runGuarded(context_, [this] {
    writeLogRepairing(context_, QStringLiteral("取消登录"));
  });
  context_.user.userName.clear();
  endProgram();
  QDialog::reject();
}

void TfrmLogin::endProgram() {
  endsProgram_ = context_.settings->readBool(kQor2000, QStringLiteral("UserCancel"), false);
}

void TfrmLogin::reject() {
  // Escape and the window's close act as Cancel; the lock screen cannot be left that way.
  if (mode_ == Mode::Login) btnCancelClick();
}

void TfrmLogin::btnPassClick() {
  ui::Prompter& prompter = *context_.prompter;
  if (usesUserList() && ComboUser->currentIndex() < 0) {
    prompter.inform(kLoginMessage, QStringLiteral("选择用户名!"));
    return;
  }
  if (!usesUserList() && UName->text().isEmpty()) {
    prompter.inform(kLoginMessage, QStringLiteral("输入用户名!"));
    return;
  }
  runGuarded(context_, [&] {
    if (userExists(context_, UName->text())) {
      showPasswordDialog(context_, UName->text(), this);
      return;
    }
    prompter.inform(kLoginMessage, QStringLiteral("非法用户名或口令!"));
    UName->setFocus();
  });
}

bool showLoginDialog(core::AppContext& context, TfrmLogin::Mode mode, QWidget* parent,
                     bool* endsProgram) {
  TfrmLogin dialog(context, mode, parent);
  const bool loggedIn = dialog.exec() == QDialog::Accepted;
  if (endsProgram) *endsProgram = dialog.endsProgram();
  return loggedIn;
}

}  // namespace qor::shell
