#include "users/windows/TfrmUserRight.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/CommandErrors.h"
#include "platform/ui/Named.h"
#include "platform/ui/Prompter.h"
#include "users/RightsSettings.h"
#include "users/windows/AppRightsRow.h"

namespace qor::users {

namespace {

const QString kSelectAll = QStringLiteral("全选");
const QString kClearAll = QStringLiteral("全清");

}  // namespace

TfrmUserRight::TfrmUserRight(data::Connection& connection, const QString& userName,
                             ui::Prompter& prompter, QWidget* parent)
    : QDialog(parent), connection_(connection), userName_(userName), prompter_(prompter) {
  setObjectName(QStringLiteral("frmUserRight"));
  setWindowTitle(QStringLiteral("权限设置"));
  buildWidgets();
  ui::runCommand(prompter_, windowTitle(), [this] { showApplications(); });
}

void TfrmUserRight::buildWidgets() {
  auto* userLabel = new QLabel(QStringLiteral("当前用户"), this);
  auto* userNameLabel = ui::named(new QLabel(userName_, this), "lblUserName");
  scrollBox_ = ui::named(new QScrollArea(this), "ScrollBox1");
  scrollBox_->setWidgetResizable(true);
  selectAllButton_ = ui::named(new QPushButton(kSelectAll, this), "btnSelectAll");
  saveButton_ = ui::named(new QPushButton(QStringLiteral("保存"), this), "btnSave");
  closeButton_ = ui::named(new QPushButton(QStringLiteral("关闭"), this), "btnClose");

  auto* top = new QHBoxLayout;
  top->addWidget(userLabel);
  top->addWidget(userNameLabel);
  top->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(selectAllButton_);
  buttons->addStretch();
  buttons->addWidget(saveButton_);
  buttons->addWidget(closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(scrollBox_);
  layout->addLayout(buttons);
  resize(620, 400);

  connect(selectAllButton_, &QPushButton::clicked, this, &TfrmUserRight::btnSelectAllClick);
  connect(saveButton_, &QPushButton::clicked, this, &TfrmUserRight::btnSaveClick);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmUserRight::showApplications() {
  auto* lines = new QWidget;
  auto* stack = new QVBoxLayout(lines);
  for (const ApplicationRights& application : readApplicationRights(connection_, userName_)) {
    auto* row = new AppRightsRow(application, lines);
    stack->addWidget(row);
    rows_.append(row);
  }
  stack->addStretch();
  scrollBox_->setWidget(lines);
}

void TfrmUserRight::btnSelectAllClick() {
  const bool selecting = selectAllButton_->text() == kSelectAll;
  for (AppRightsRow* row : rows_) row->setAllRights(selecting);
  selectAllButton_->setText(selecting ? kClearAll : kSelectAll);
}

void TfrmUserRight::btnSaveClick() {
  ui::runCommand(prompter_, windowTitle(), [this] { saveRights(); });
}

void TfrmUserRight::saveRights() {
  QList<ApplicationRights> applications;
  for (const AppRightsRow* row : rows_) applications.append(row->application());
  saveApplicationRights(connection_, userName_, applications);
  prompter_.inform(QStringLiteral("系统提示！"),
                   QStringLiteral("用户") + userName_ + QStringLiteral("权限设置保存完成!"));
  accept();
}

}  // namespace qor::users
