#include "shell/GuardedAction.h"

#include <QLoggingCategory>

#include "core/library/AppContext.h"
#include "platform/data/DataError.h"
#include "platform/ui/CommandErrors.h"

namespace qor::shell {

namespace {
Q_LOGGING_CATEGORY(commandFailures, "qor.commands")
}

void runGuarded(core::AppContext& context, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const data::DataError& error) {
    // The program's log keeps what the box shows, for whoever looks into it later.
    qCWarning(commandFailures).noquote()
        << context.applicationTitle << error.nativeCode() << error.message() << error.statement();
    ui::showDataFailure(*context.prompter, context.applicationTitle, error);
  }
}

}  // namespace qor::shell
