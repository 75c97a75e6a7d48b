#pragma once

#include <functional>

namespace qor::ui {
class Prompter;
}

namespace qor::shell {

// Runs a command handler; a data-layer error that escapes it is shown in an error box
// with the engine's text, as an unhandled failure of a command, instead of unwinding
// through the event loop.
void runGuarded(ui::Prompter& prompter, const std::function<void()>& handler);

}  // namespace qor::shell
