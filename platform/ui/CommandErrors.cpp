#include "platform/ui/CommandErrors.h"

#include "platform/data/DataError.h"
#include "platform/ui/Prompter.h"

namespace qor::ui {

bool runCommand(Prompter& prompter, const QString& caption,
                const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const data::DataError& error) {
    showDataFailure(prompter, caption, error.message());
    return false;
  }
}

void showDataFailure(Prompter& prompter, const QString& caption, const QString& engineMessage) {
  prompter.message(caption, QStringLiteral("操作未能完成：数据库报告了错误。"), Icon::Error,
                   Button::Ok, engineMessage);
}

}  // namespace qor::ui
