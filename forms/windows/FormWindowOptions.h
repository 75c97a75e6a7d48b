#pragma once

#include <QString>

#include "forms/FormOptions.h"

namespace qor::data {
class Connection;
}

namespace qor::forms {

// How a data form application's usys_system row asks its window to look.
struct FormWindowOptions {
  FormOptions form;
  // Toolbar: "0", empty or "3" show the upper tool bar ("3" at the bottom), "1" and "2" the
  // bar of 确认 and 取消 on the right, "4" the bar of 添加, 确认 and 取消 at the bottom.
  QString toolbar;
  QString windowStyle;     // WindowStyle: "bsSizeable", "bsSingle", "bsNone", "bsDialog"
  bool navigator = false;  // Navigator "1": the record navigator below the form

  bool showsUpperToolBar() const;
  bool upperToolBarAtBottom() const { return toolbar.trimmed() == QLatin1String("3"); }
  bool showsRightBar() const {
    return toolbar.trimmed() == QLatin1String("1") || toolbar.trimmed() == QLatin1String("2");
  }
  bool showsBottomBar() const { return toolbar.trimmed() == QLatin1String("4"); }
};

// The options of application `appId`; the defaults when it has no row. Database errors
// reach the caller.
FormWindowOptions readFormWindowOptions(data::Connection& connection, int appId);

}  // namespace qor::forms
