#include "users/windows/TfrmUserManger.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RecordGrid.h"
#include "users/UserLevels.h"
#include "users/UserRecords.h"
#include "users/windows/TfrmAddModiUser.h"
#include "users/windows/TfrmUserGroup.h"
#include "users/windows/TfrmUserRight.h"

namespace qor::users {

namespace {

const QString kCaption = QStringLiteral("系统提示！");
const QString kNameColumn = QStringLiteral("用户名称");
const QString kLevelColumn = QStringLiteral("级别定义");

// The stored password is no business of this list, so it is not read.
const QString kUserListSql = QStringLiteral(
    "Select UID as 用户名称 ,descrip as 级别定义 ,ULevel as 用户级,UGroup as 用户组,id "
    "from usys_Users order by id");

QPushButton* commandButton(const char* name, const QString& caption, const QString& hint,
                           QWidget* parent) {
  auto* button = ui::named(new QPushButton(caption, parent), name);
  button->setToolTip(hint);
  return button;
}

}  // namespace

TfrmUserManger::TfrmUserManger(data::Connection& connection, const QString& loggedInUser,
                               ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent), connection_(connection), loggedInUser_(loggedInUser), prompter_(prompter) {
  setObjectName(QStringLiteral("frmUserManger"));
  setWindowTitle(QStringLiteral("用户管理"));
  buildWidgets();
  runGuarded([this] { openUserList(); });
  userListAfterScroll();
}

TfrmUserManger::~TfrmUserManger() = default;

void TfrmUserManger::buildWidgets() {
  userList_ = ui::named(new ui::DataGrid(this), "DBGrid1");
  userList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  userList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  userList_->setSelectionMode(QAbstractItemView::SingleSelection);
  addButton_ = commandButton("btnAdd", QStringLiteral("添加"), QStringLiteral("添加新用户"), this);
  modifyButton_ =
      commandButton("btnModify", QStringLiteral("修改"), QStringLiteral("修改用户"), this);
  deleteButton_ =
      commandButton("btnDelete", QStringLiteral("删除"), QStringLiteral("删除用户"), this);
  rightButton_ =
      commandButton("btnRight", QStringLiteral("权限"), QStringLiteral("权限设置"), this);
  groupButton_ =
      commandButton("btnGroup", QStringLiteral("部门管理"), QStringLiteral("用户组维护"), this);
  closeButton_ = ui::named(new QPushButton(QStringLiteral("关闭"), this), "btnClose");

  auto* commands = new QVBoxLayout;
  for (QPushButton* button :
       {addButton_, modifyButton_, deleteButton_, rightButton_, groupButton_, closeButton_})
    commands->addWidget(button);
  commands->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(userList_);
  layout->addLayout(commands);
  resize(360, 300);

  connect(addButton_, &QPushButton::clicked, this, &TfrmUserManger::btnAddClick);
  connect(modifyButton_, &QPushButton::clicked, this, &TfrmUserManger::btnModifyClick);
  connect(deleteButton_, &QPushButton::clicked, this, &TfrmUserManger::btnDeleteClick);
  connect(rightButton_, &QPushButton::clicked, this, &TfrmUserManger::btnRightClick);
  connect(groupButton_, &QPushButton::clicked, this, &TfrmUserManger::btnGroupClick);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmUserManger::openUserList() {
  users_ = std::make_shared<data::Recordset>(connection_);
  users_->setSql(kUserListSql);
  users_->setReadOnly(true);
  users_->open();
  for (int i = 0; i < users_->fieldCount(); ++i) {
    data::Field& field = users_->field(i);
    field.visible = field.name == kNameColumn || field.name == kLevelColumn;
  }
  ui::showRecordsInGrid(*userList_, users_, [this](const auto& move) { runGuarded(move); });
  userList_->setColumnWidth(0, 114);
  userList_->setColumnWidth(1, 90);
  connect(users_.get(), &data::Recordset::afterScroll, this, &TfrmUserManger::userListAfterScroll);
  connect(users_.get(), &data::Recordset::rowsReset, this, &TfrmUserManger::userListAfterScroll);
}

bool TfrmUserManger::hasCurrentUser() const {
  return users_ && users_->isOpen() && !users_->isEmpty() && users_->recNo() > 0;
}

QString TfrmUserManger::currentUserName() const {
  return users_->value(kNameColumn).toString().trimmed();
}

QString TfrmUserManger::currentLevelName() const {
  return users_->value(kLevelColumn).toString().trimmed();
}

int TfrmUserManger::currentUserId() const { return users_->value(QStringLiteral("id")).toInt(); }

void TfrmUserManger::userListAfterScroll() {
  const bool any = hasCurrentUser();
  modifyButton_->setEnabled(any);
  rightButton_->setEnabled(any && currentLevelName() != systemUserLevelName());
  deleteButton_->setEnabled(any && currentUserName() != loggedInUser_.trimmed());
}

void TfrmUserManger::runGuarded(const std::function<void()>& command) {
  ui::runCommand(prompter_, windowTitle(), command);
}

void TfrmUserManger::btnAddClick() {
  TfrmAddModiUser dialog(connection_, prompter_, std::nullopt, this);
  dialog.exec();
  runGuarded([this] {
    users_->requery();
    users_->last();
  });
}

void TfrmUserManger::btnModifyClick() {
  if (!hasCurrentUser()) return;
  const int id = currentUserId();
  TfrmAddModiUser dialog(connection_, prompter_, id, this);
  dialog.exec();
  runGuarded([this, id] {
    users_->requery();
    users_->locate(QStringLiteral("id"), id);
  });
}

void TfrmUserManger::btnDeleteClick() {
  if (!hasCurrentUser()) return;
  const QString name = currentUserName();
  if (name.toUpper() == loggedInUser_.trimmed().toUpper()) {
    prompter_.warn(kCaption, QStringLiteral("不能删除当前用户"));
    return;
  }
  if (!prompter_.confirm(kCaption,
                         QStringLiteral("确定要删除用户:") + name + QStringLiteral("吗？")))
    return;
  const int id = currentUserId();
  runGuarded([this, id] {
    deleteUser(connection_, id);
    users_->requery();
  });
}

void TfrmUserManger::btnRightClick() {
  if (!hasCurrentUser()) return;
  if (currentLevelName() == systemUserLevelName()) {
    prompter_.inform(kCaption, QStringLiteral("系统用户不需要授权"));
    return;
  }
  TfrmUserRight dialog(connection_, currentUserName(), prompter_, this);
  dialog.exec();
}

void TfrmUserManger::btnGroupClick() {
  TfrmUserGroup dialog(connection_, prompter_, this);
  dialog.exec();
}

void showUserManagement(data::Connection& connection, const QString& loggedInUser,
                        ui::Prompter& prompter, QWidget* parent) {
  TfrmUserManger dialog(connection, loggedInUser, prompter, parent);
  dialog.exec();
}

}  // namespace qor::users
