#pragma once

#include <QString>

#include "platform/ui/Prompter.h"

namespace qor::ui {

// The messages that stop a save over one field, with the icon each is shown with (caption
// "系统提示"): the save checks of the grids and forms and the table's own rules say the same.
struct FieldCheckMessage {
  QString text;
  Icon icon;
};

// "【field】字段内容不能重复,请检查!"
FieldCheckMessage duplicateValueMessage(const QString& field);
// "field(caption)字段不能为空,请检查!" (warning) when the caption differs from the name,
// else "【caption】字段不能为空,请检查!" (error).
FieldCheckMessage emptyRequiredMessage(const QString& field, const QString& caption);

inline const QString kFieldCheckCaption = QStringLiteral("系统提示");

}  // namespace qor::ui
