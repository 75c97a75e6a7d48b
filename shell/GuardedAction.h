#pragma once

#include <functional>

namespace qor::core {
struct AppContext;
}

namespace qor::shell {

// Runs a command handler; a data-layer error that escapes it is shown in an error box
// under the application title, as an unhandled failure of a command, with the engine's
// words and the failing statement as its cause, instead of unwinding through the event
// loop; the program's log (category "qor.commands") gets the same.
void runGuarded(core::AppContext& context, const std::function<void()>& handler);

}  // namespace qor::shell
