#include "users/windows/TfrmUserGroup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/CommandErrors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/RecordGrid.h"

namespace qor::users {

namespace {

const QString kGroupName = QStringLiteral("GroupName");

}  // namespace

TfrmUserGroup::TfrmUserGroup(data::Connection& connection, ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent), connection_(connection), prompter_(prompter) {
  setObjectName(QStringLiteral("frmUserGroup"));
  setWindowTitle(QStringLiteral("部门管理"));
  buildWidgets();
  runGuarded([this] { openGroups(); });
}

TfrmUserGroup::~TfrmUserGroup() = default;

void TfrmUserGroup::buildWidgets() {
  groupList_ = ui::named(new ui::DataGrid(this), "DBGrid1");
  groupList_->setSelectionMode(QAbstractItemView::SingleSelection);
  addButton_ = ui::named(new QPushButton(QStringLiteral("添加"), this), "btnAdd");
  modifyButton_ = ui::named(new QPushButton(QStringLiteral("修改"), this), "btnModify");
  deleteButton_ = ui::named(new QPushButton(QStringLiteral("删除"), this), "btnDelete");
  closeButton_ = ui::named(new QPushButton(QStringLiteral("关闭"), this), "btnClose");

  auto* commands = new QHBoxLayout;
  for (QPushButton* button : {addButton_, modifyButton_, deleteButton_, closeButton_})
    commands->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(groupList_);
  layout->addLayout(commands);
  resize(320, 300);

  connect(addButton_, &QPushButton::clicked, this, &TfrmUserGroup::btnAddClick);
  connect(modifyButton_, &QPushButton::clicked, this, &TfrmUserGroup::btnModifyClick);
  connect(deleteButton_, &QPushButton::clicked, this, &TfrmUserGroup::btnDeleteClick);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmUserGroup::openGroups() {
  groups_ = std::make_shared<data::Recordset>(connection_);
  groups_->setSql(QStringLiteral("select GroupName from usys_usergroup"));
  groups_->open();
  groups_->field(groups_->fieldIndex(kGroupName)).displayLabel = QStringLiteral("部门名称");
  model_ = ui::showRecordsInGrid(*groupList_, groups_, [this](const auto& move) {
    runGuarded([&] {
      dropUnnamedNewRow();
      move();
    });
  });
  connect(model_, &data::RecordsetModel::writeFailed, this, [this](const data::DataError& error) {
    ui::showDataFailure(prompter_, windowTitle(), error);
  });
  groupList_->horizontalHeader()->setStretchLastSection(true);
}

bool TfrmUserGroup::runGuarded(const std::function<void()>& command) {
  return ui::runCommand(prompter_, windowTitle(), command);
}

void TfrmUserGroup::editCurrentCell() {
  groupList_->setFocus();
  const QModelIndex cell = model_->index(groups_->recNo() - 1, 0);
  groupList_->setCurrentIndex(cell);
  groupList_->edit(cell);
}

void TfrmUserGroup::closeCellEditor() {
  // Leaving the cell hands the editor's text to the row and closes it.
  if (groupList_->indexWidget(groupList_->currentIndex()))
    groupList_->setCurrentIndex(QModelIndex());
}

void TfrmUserGroup::btnAddClick() {
  if (!groups_) return;
  closeCellEditor();
  const bool appended = runGuarded([this] {
    dropUnnamedNewRow();
    groups_->append();
  });
  if (appended) editCurrentCell();
}

void TfrmUserGroup::btnModifyClick() {
  if (!groups_ || groups_->isEmpty()) return;
  closeCellEditor();
  if (runGuarded([this] { groups_->edit(); })) editCurrentCell();
}

void TfrmUserGroup::btnDeleteClick() {
  if (!groups_ || groups_->isEmpty()) return;
  closeCellEditor();
  runGuarded([this] {
    if (groups_->state() == data::RecordState::Insert)
      groups_->cancel();
    else
      groups_->remove();
  });
}

void TfrmUserGroup::dropUnnamedNewRow() {
  if (groups_->state() == data::RecordState::Insert &&
      groups_->value(kGroupName).toString().trimmed().isEmpty())
    groups_->cancel();
}

bool TfrmUserGroup::leaveEditedRow() {
  if (!groups_) return true;
  return runGuarded([this] {
    dropUnnamedNewRow();
    groups_->post();
  });
}

void TfrmUserGroup::done(int result) {
  closeCellEditor();
  if (!leaveEditedRow()) return;
  QDialog::done(result);
}

}  // namespace qor::users
