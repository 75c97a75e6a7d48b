#pragma once

#include <functional>

namespace qor::core {
struct AppContext;
}

namespace qor::shell {

// Runs a command handler; a data-layer error that escapes it is shown in an error box
// with the engine's text under the application title, as an unhandled failure of a
// command, instead of unwinding through the event loop.
void runGuarded(core::AppContext& context, const std::function<void()>& handler);

}  // namespace qor::shell
