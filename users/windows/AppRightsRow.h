#pragma once

#include <QWidget>

#include "users/RightsSettings.h"

class QCheckBox;
class QLabel;

namespace qor::users {

// One application's line in the rights window: its title (blue with the hint "共享窗体"
// for a shared application), the six rights and an unlabelled box that sets all six.
// Ticking 删除, 更新, 打印 or 导出 ticks 浏览 too. Named "appRow" + the application number.
class AppRightsRow : public QWidget {
  Q_OBJECT
 public:
  AppRightsRow(const ApplicationRights& application, QWidget* parent = nullptr);

  // The application with the rights as ticked now.
  ApplicationRights application() const;
  void setAllRights(bool granted);

 private:
  QCheckBox* rightBox(const char* name, const QString& caption);

  ApplicationRights application_;
  QLabel* titleLabel_ = nullptr;
  QCheckBox* browseBox_ = nullptr;
  QCheckBox* updateBox_ = nullptr;
  QCheckBox* deleteBox_ = nullptr;
  QCheckBox* printBox_ = nullptr;
  QCheckBox* addBox_ = nullptr;
  QCheckBox* exportBox_ = nullptr;
  QCheckBox* allBox_ = nullptr;
};

}  // namespace qor::users
