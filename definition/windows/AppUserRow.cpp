/*
 * Builds one user's row of checkboxes from a UserAppRights line and reads it back with the boxes'
 * current states. The name and the fixed flag are kept from the line it was given. The
 * field-rights button only raises a signal, for the row's owner to handle.
 */
#include "definition/windows/AppUserRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "platform/ui/Named.h"

namespace qor::definition {

AppUserRow::AppUserRow(const UserAppRights& line, QWidget* parent) : QWidget(parent), line_(line) {
  setObjectName(QStringLiteral("userRow_") + line.userName);
  auto* nameLabel = ui::named(new QLabel(line.userName, this), "lblUserName");
  nameLabel->setMinimumWidth(100);
  fieldRightsButton_ = ui::named(new QToolButton(this), "btnFieldRights");
  fieldRightsButton_->setText(QStringLiteral("..."));
  fieldRightsButton_->setToolTip(line.userName + QStringLiteral(":共享字段读写设置"));
  const users::AppRights& r = line.rights;
  browseBox_ = rightBox("chkBrowse", QStringLiteral("浏览"), r.browse);
  addBox_ = rightBox("chkAdd", QStringLiteral("添加"), r.add);
  updateBox_ = rightBox("chkUpdate", QStringLiteral("更新"), r.update);
  deleteBox_ = rightBox("chkDelete", QStringLiteral("删除"), r.remove);
  printBox_ = rightBox("chkPrint", QStringLiteral("打印"), r.print);
  exportBox_ = rightBox("chkExport", QStringLiteral("导出"), r.exportData);
  exportBox_->setToolTip(QStringLiteral("数据导出"));

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->addWidget(nameLabel);
  layout->addWidget(fieldRightsButton_);
  for (QCheckBox* box : {browseBox_, addBox_, updateBox_, deleteBox_, printBox_, exportBox_})
    layout->addWidget(box);
  layout->addStretch();

  // Only ticking propagates: unticking 浏览 afterwards leaves these three boxes as they are.
  for (QCheckBox* box : {deleteBox_, printBox_, exportBox_})
    connect(box, &QCheckBox::toggled, this, [this](bool ticked) {
      if (ticked) browseBox_->setChecked(true);
    });
  connect(fieldRightsButton_, &QToolButton::clicked, this,
          [this] { emit fieldRightsRequested(line_.userName, fieldRightsButton_->toolTip()); });
  if (line.fixed) {
    setStyleSheet(QStringLiteral("color: red"));
    // Disabling the whole widget also disables the field-rights button and every box, so a fixed
    // line's rights stay as given.
    setEnabled(false);
  }
}

QCheckBox* AppUserRow::rightBox(const char* name, const QString& caption, bool ticked) {
  auto* box = ui::named(new QCheckBox(caption, this), name);
  box->setChecked(ticked);
  return box;
}

UserAppRights AppUserRow::line() const {
  // Copying line_ keeps the user name and the fixed flag; only the rights are replaced by the
  // boxes' states.
  UserAppRights result = line_;
  // The values go in the order add, delete, browse, update, print, export, as AppRights takes
  // them, not in the order the boxes were made. Changing either order mixes up the rights.
  result.rights = {addBox_->isChecked(),    deleteBox_->isChecked(), browseBox_->isChecked(),
                   updateBox_->isChecked(), printBox_->isChecked(),  exportBox_->isChecked()};
  return result;
}

void AppUserRow::setFieldRightsVisible(bool visible) { fieldRightsButton_->setVisible(visible); }

}  // namespace qor::definition
