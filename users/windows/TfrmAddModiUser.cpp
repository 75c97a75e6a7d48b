#include "users/windows/TfrmAddModiUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/sql/LibrarySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "users/UserLevels.h"
#include "users/UserRecords.h"

namespace qor::users {

namespace {

const QString kCaption = QStringLiteral("系统提示！");

}  // namespace

TfrmAddModiUser::TfrmAddModiUser(data::Connection& connection, ui::Prompter& prompter,
                                 std::optional<int> modifiedUserId, QWidget* parent)
    : QDialog(parent),
      connection_(connection),
      prompter_(prompter),
      modifiedUserId_(modifiedUserId) {
  setObjectName(QStringLiteral("frmAddModiUser"));
  setWindowTitle(QStringLiteral("新添用户"));
  buildWidgets();
  ui::runCommand(prompter_, windowTitle(), [this] {
    fillGroupList();
    if (!modifiedUserId_) return;
    if (const std::optional<UserFields> user = readUser(connection_, *modifiedUserId_))
      showUser(*user);
  });
}

void TfrmAddModiUser::buildWidgets() {
  userNameEdit_ = ui::named(new QLineEdit(this), "edtUserName");
  // The narrowest column that holds user names (usys_dispList.UserID, usys_log.用户).
  userNameEdit_->setMaxLength(10);
  passwordEdit_ = ui::named(new QLineEdit(this), "edtPassword");
  passwordEdit_->setEchoMode(QLineEdit::Password);
  clearPasswordCheck_ =
      ui::named(new QCheckBox(QStringLiteral("清除口令"), this), "chkClearPassword");
  clearPasswordCheck_->setVisible(modifiedUserId_.has_value());
  levelList_ = ui::named(new QComboBox(this), "cmbLevel");
  levelList_->addItems(userLevelNames());
  levelList_->setCurrentIndex(userLevelNames().size() - 1);
  groupList_ = ui::named(new QComboBox(this), "ComboBox1");
  groupList_->setEditable(true);
  groupList_->setInsertPolicy(QComboBox::NoInsert);
  userCodeEdit_ = ui::named(new QLineEdit(this), "edtUserCode");
  userCodeEdit_->setEnabled(false);
  userStateList_ = ui::named(new QComboBox(this), "cmbUserState");
  userStateList_->addItems({QStringLiteral("正常"), QStringLiteral("停止")});
  userStateList_->setEnabled(false);
  okButton_ = ui::named(new QPushButton(QStringLiteral("确认"), this), "btnOK");
  okButton_->setDefault(true);
  cancelButton_ = ui::named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("用户代码"), userCodeEdit_);
  form->addRow(QStringLiteral("用户名称"), userNameEdit_);
  form->addRow(QStringLiteral("用户密码"), passwordEdit_);
  form->addRow(QString(), clearPasswordCheck_);
  form->addRow(QStringLiteral("用户级别"), levelList_);
  form->addRow(QStringLiteral("用户组"), groupList_);
  form->addRow(QStringLiteral("用户状态"), userStateList_);
  QHBoxLayout* buttons = ui::buttonRow({okButton_, cancelButton_});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);

  connect(okButton_, &QPushButton::clicked, this, &TfrmAddModiUser::btnOKClick);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAddModiUser::fillGroupList() {
  core::forEachRow(connection_, QStringLiteral("select GroupName from usys_usergroup"), {},
                   [this](const data::Recordset& row) {
                     groupList_->addItem(row.value(0).toString().trimmed());
                   });
  groupList_->setCurrentIndex(-1);
}

void TfrmAddModiUser::showUser(const UserFields& user) {
  userNameEdit_->setText(user.name);
  levelList_->setCurrentIndex(user.level);
  const int group = groupList_->findText(user.group);
  groupList_->setCurrentIndex(group);
  if (group < 0) groupList_->setEditText(user.group);
}

UserFields TfrmAddModiUser::typedUser() const {
  return {userNameEdit_->text().trimmed(), levelList_->currentIndex(), groupList_->currentText()};
}

void TfrmAddModiUser::btnOKClick() {
  ui::runCommand(prompter_, windowTitle(), [this] { saveUser(); });
}

void TfrmAddModiUser::saveUser() {
  const UserFields user = typedUser();
  if (user.name.isEmpty()) {
    prompter_.warn(kCaption, QStringLiteral("用户名称不能为空，请检查!"));
    userNameEdit_->setFocus();
    return;
  }
  if (isUserNameTaken(connection_, user.name, modifiedUserId_)) {
    prompter_.error(kCaption, QStringLiteral("用户[") + user.name +
                                  QStringLiteral("]已存在，请选择输入其他用户名!"));
    userNameEdit_->setFocus();
    return;
  }
  const QString password = passwordEdit_->text();
  if (!modifiedUserId_) {
    addUser(connection_, user, password);
    prompter_.inform(kCaption, QStringLiteral("用户") + user.name + QStringLiteral("添加完成!"));
  } else {
    const bool replace = !password.isEmpty() || clearPasswordCheck_->isChecked();
    modifyUser(connection_, *modifiedUserId_, user,
               replace ? StoredPassword::Replace : StoredPassword::Keep, password);
    prompter_.inform(kCaption, QStringLiteral("用户") + user.name + QStringLiteral("修改完成!"));
  }
  accept();
}

}  // namespace qor::users
