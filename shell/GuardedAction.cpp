#include "shell/GuardedAction.h"

#include "core/library/AppContext.h"
#include "platform/data/DataError.h"
#include "platform/ui/Prompter.h"

namespace qor::shell {

void runGuarded(core::AppContext& context, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const data::DataError& error) {
    context.prompter->error(context.applicationTitle, error.message());
  }
}

}  // namespace qor::shell
