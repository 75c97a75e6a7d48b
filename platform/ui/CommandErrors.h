#pragma once

#include <QString>
#include <functional>

namespace qor::ui {

class Prompter;

// Runs a command of a window. A database failure that escapes it is shown as
// "操作未能完成：数据库报告了错误。" under the caption, with the engine's words beneath,
// instead of unwinding through the event loop; true when nothing failed.
bool runCommand(Prompter& prompter, const QString& caption,
                const std::function<void()>& command);

// Shows that box for a failure the engine described in `engineMessage`.
void showDataFailure(Prompter& prompter, const QString& caption, const QString& engineMessage);

}  // namespace qor::ui
