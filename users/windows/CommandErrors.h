#pragma once

#include <QString>
#include <functional>

namespace qor::ui {
class Prompter;
}

namespace qor::users {

// Runs a command of a user-management window. A database failure that escapes it is
// shown as "操作未能完成：数据库报告了错误。" under the window's caption, with the engine's
// words beneath, instead of unwinding through the event loop; true when nothing failed.
bool runCommand(ui::Prompter& prompter, const QString& caption,
                const std::function<void()>& command);

// Shows that box for a failure the engine described in `engineMessage`.
void showDataFailure(ui::Prompter& prompter, const QString& caption, const QString& engineMessage);

}  // namespace qor::users
