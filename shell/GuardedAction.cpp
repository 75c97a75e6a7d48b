#include "shell/GuardedAction.h"

#include "core/library/AppContext.h"
#include "platform/data/DataError.h"
#include "platform/ui/Prompter.h"

namespace qor::shell {

void runGuarded(core::AppContext& context, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const data::DataError& error) {
    context.prompter->message(context.applicationTitle,
                              QStringLiteral("操作未能完成：数据库报告了错误。"), ui::Icon::Error,
                              ui::Button::Ok, error.message());
  }
}

}  // namespace qor::shell
