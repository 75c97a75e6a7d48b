#include "shell/GuardedAction.h"

#include <QGuiApplication>

#include "platform/data/DataError.h"
#include "platform/ui/Prompter.h"

namespace qor::shell {

void runGuarded(ui::Prompter& prompter, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const data::DataError& error) {
    prompter.error(QGuiApplication::applicationDisplayName(), error.message());
  }
}

}  // namespace qor::shell
