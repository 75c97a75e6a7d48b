#pragma once

#include <QWidget>

#include "definition/AppUserRights.h"

class QCheckBox;
class QToolButton;

namespace qor::definition {

// One user's line on the access-control page: the name, the field-rights button and the six
// rights. Ticking 删除, 打印 or 导出 ticks 浏览 too. A fixed line (system user, owner) is red
// and disabled. Named "userRow_" + the user name.
class AppUserRow : public QWidget {
  Q_OBJECT
 public:
  AppUserRow(const UserAppRights& line, QWidget* parent = nullptr);

  UserAppRights line() const;
  void setFieldRightsVisible(bool visible);

 signals:
  void fieldRightsRequested(const QString& userName, const QString& hint);

 private:
  QCheckBox* rightBox(const char* name, const QString& caption, bool ticked);

  UserAppRights line_;
  QToolButton* fieldRightsButton_ = nullptr;
  QCheckBox* browseBox_ = nullptr;
  QCheckBox* addBox_ = nullptr;
  QCheckBox* updateBox_ = nullptr;
  QCheckBox* deleteBox_ = nullptr;
  QCheckBox* printBox_ = nullptr;
  QCheckBox* exportBox_ = nullptr;
};

}  // namespace qor::definition
