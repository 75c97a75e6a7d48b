#include "shell/GuardedAction.h"

#include "core/library/AppContext.h"
#include "platform/ui/CommandErrors.h"

namespace qor::shell {

void runGuarded(core::AppContext& context, const std::function<void()>& handler) {
  ui::runCommand(*context.prompter, context.applicationTitle, handler);
}

}  // namespace qor::shell
