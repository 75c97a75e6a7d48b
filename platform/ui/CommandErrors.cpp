#include "platform/ui/CommandErrors.h"

#include <optional>

#include "platform/data/DataError.h"
#include "platform/ui/FieldCheckMessages.h"
#include "platform/ui/Prompter.h"

namespace qor::ui {

namespace {

// The message a broken rule of the table is shown with; none for a rule the save checks
// have no words for, or a failure that names no column.
std::optional<FieldCheckMessage> ruleMessage(const data::ConstraintFailure& constraint,
                                             const FieldNaming& naming) {
  if (constraint.column.isEmpty()) return std::nullopt;
  const NamedField field =
      naming ? naming(constraint.column) : NamedField{constraint.column, constraint.column};
  switch (constraint.rule) {
    case data::ConstraintRule::Unique:
      return duplicateValueMessage(field.name);
    case data::ConstraintRule::NotNull:
      return emptyRequiredMessage(field.name, field.caption);
    case data::ConstraintRule::Other:
      break;
  }
  return std::nullopt;
}

// The engine's words, and under "详细" the statement the engine refused (a refusal of the
// data layer's own, such as a read-only source, is not about the statement).
QString failureDetail(const data::DataError& error) {
  if (error.statement().isEmpty() || error.nativeCode().isEmpty()) return error.message();
  return error.message() + QStringLiteral("\n详细：") + error.statement();
}

}  // namespace

bool runCommand(Prompter& prompter, const QString& caption, const std::function<void()>& command,
                const FieldNaming& naming) {
  try {
    command();
    return true;
  } catch (const data::DataError& error) {
    showDataFailure(prompter, caption, error, naming);
    return false;
  }
}

void showDataFailure(Prompter& prompter, const QString& caption, const data::DataError& error,
                     const FieldNaming& naming) {
  if (error.is(data::DataErrorKind::TooLong)) {
    prompter.message(kFieldCheckCaption, error.message(), Icon::Warning);
    return;
  }
  if (const auto rule = ruleMessage(error.constraint(), naming)) {
    prompter.message(kFieldCheckCaption, rule->text, rule->icon, Button::Ok, error.message());
    return;
  }
  showDataFailure(prompter, caption, failureDetail(error));
}

void showDataFailure(Prompter& prompter, const QString& caption, const QString& engineMessage) {
  prompter.message(caption, QStringLiteral("操作未能完成：数据库报告了错误。"), Icon::Error,
                   Button::Ok, engineMessage);
}

}  // namespace qor::ui
