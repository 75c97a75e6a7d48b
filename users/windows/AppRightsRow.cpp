#include "users/windows/AppRightsRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/ui/Named.h"

namespace qor::users {

AppRightsRow::AppRightsRow(const ApplicationRights& application, QWidget* parent)
    : QWidget(parent), application_(application) {
  setObjectName(QStringLiteral("appRow%1").arg(application.appId));
  titleLabel_ = ui::named(new QLabel(application.title, this), "lblTitle");
  titleLabel_->setMinimumWidth(160);
  if (application.shared) {
    titleLabel_->setStyleSheet(QStringLiteral("color: blue"));
    titleLabel_->setToolTip(QStringLiteral("共享窗体"));
  }
  browseBox_ = rightBox("chkBrowse", QStringLiteral("浏览"));
  updateBox_ = rightBox("chkUpdate", QStringLiteral("更新"));
  deleteBox_ = rightBox("chkDelete", QStringLiteral("删除"));
  printBox_ = rightBox("chkPrint", QStringLiteral("打印"));
  addBox_ = rightBox("chkAdd", QStringLiteral("添加"));
  exportBox_ = rightBox("chkExport", QStringLiteral("导出"));
  allBox_ = rightBox("chkAll", QString());

  const AppRights& r = application.rights;
  browseBox_->setChecked(r.browse);
  updateBox_->setChecked(r.update);
  deleteBox_->setChecked(r.remove);
  printBox_->setChecked(r.print);
  addBox_->setChecked(r.add);
  exportBox_->setChecked(r.exportData);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->addWidget(titleLabel_);
  for (QCheckBox* box :
       {browseBox_, updateBox_, deleteBox_, printBox_, addBox_, exportBox_, allBox_})
    layout->addWidget(box);
  layout->addStretch();

  for (QCheckBox* box : {deleteBox_, updateBox_, printBox_, exportBox_})
    connect(box, &QCheckBox::toggled, this, [this](bool ticked) {
      if (ticked) browseBox_->setChecked(true);
    });
  connect(allBox_, &QCheckBox::clicked, this, &AppRightsRow::setAllRights);
}

QCheckBox* AppRightsRow::rightBox(const char* name, const QString& caption) {
  return ui::named(new QCheckBox(caption, this), name);
}

ApplicationRights AppRightsRow::application() const {
  ApplicationRights result = application_;
  result.rights = {addBox_->isChecked(),    deleteBox_->isChecked(), browseBox_->isChecked(),
                   updateBox_->isChecked(), printBox_->isChecked(),  exportBox_->isChecked()};
  return result;
}

void AppRightsRow::setAllRights(bool granted) {
  for (QCheckBox* box : {browseBox_, updateBox_, deleteBox_, printBox_, addBox_, exportBox_})
    box->setChecked(granted);
}

}  // namespace qor::users
