#pragma once

#include <QString>

class QWidget;

namespace qor::forms {

// The data form's typing shortcuts: 日期 (Ctrl+D), 时间 (Ctrl+T), 当前用户 (Ctrl+U) and
// Ctrl+N type today's date ("yyyy-MM-dd"), the time ("hh:mm:ss"), the login name `userName`
// or the date and time into the focused control of `window`, as keystrokes, so the control
// takes them as if typed.
void addTypingShortcuts(QWidget& window, const QString& userName);

}  // namespace qor::forms
