/*
 * Answers a program's questions in tests from a queue of scripted steps. Each expect method
 * appends a step holding the expected kind, caption and text together with its answer; offering,
 * withDetail and whileAsked amend the step added last. Every question is recorded in asked_ and
 * checked against the first queued step. The kind is always checked, the icon for messages, the
 * buttons only after offering, and caption, text or detail only when the expected one is not
 * empty. A step's action runs before its answer returns; unexpected questions get a default answer
 * and a failure, and leftover steps fail at destruction.
 */
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace qor::test {

namespace {

// The switch covers every AskKind; "?" is only for a value outside them.
const char* kindName(AskKind kind) {
  switch (kind) {
    case AskKind::Message:
      return "message";
    case AskKind::Input:
      return "input";
    case AskKind::OpenFile:
      return "open-file";
    case AskKind::SaveFile:
      return "save-file";
    case AskKind::Folder:
      return "folder";
  }
  return "?";
}

// For example "message [Title] Some text", used in every failure message.
std::string describe(const Asked& asked) {
  return std::string(kindName(asked.kind)) + " [" + asked.caption.toStdString() + "] " +
         asked.text.toStdString();
}

}  // namespace

// Each step still queued at destruction was never asked, and each one adds its own failure.
ScriptedPrompter::~ScriptedPrompter() {
  for (const Step& step : script_)
    ADD_FAILURE() << "expected question never asked: " << describe(step.expected);
}

ScriptedPrompter& ScriptedPrompter::expectMessage(const QString& caption, const QString& text,
                                                  ui::Icon icon, ui::Button answer) {
  Step step;
  step.expected = {AskKind::Message, caption, text, icon, {}, {}};
  step.button = answer;
  script_.append(step);
  return *this;
}

ScriptedPrompter& ScriptedPrompter::expectInput(const QString& caption, const QString& prompt,
                                                std::optional<QString> answer) {
  Step step;
  step.expected = {AskKind::Input, caption, prompt, ui::Icon::None, {}, {}};
  step.text = std::move(answer);
  script_.append(step);
  return *this;
}

ScriptedPrompter& ScriptedPrompter::expectOpenFile(const QString& caption,
                                                   std::optional<ui::FileChoice> answer) {
  // For file questions the Asked text field holds the filter, which stays empty here, so the
  // filter is never compared.
  Step step;
  step.expected = {AskKind::OpenFile, caption, {}, ui::Icon::None, {}, {}};
  step.file = std::move(answer);
  script_.append(step);
  return *this;
}

ScriptedPrompter& ScriptedPrompter::expectSaveFile(const QString& caption,
                                                   std::optional<ui::FileChoice> answer) {
  Step step;
  step.expected = {AskKind::SaveFile, caption, {}, ui::Icon::None, {}, {}};
  step.file = std::move(answer);
  script_.append(step);
  return *this;
}

ScriptedPrompter& ScriptedPrompter::expectFolder(const QString& caption,
                                                 std::optional<QString> answer) {
  Step step;
  step.expected = {AskKind::Folder, caption, {}, ui::Icon::None, {}, {}};
  step.text = std::move(answer);
  script_.append(step);
  return *this;
}

// The amending calls apply to the step added last; called before any expect method, they fail the
// test and change nothing.
ScriptedPrompter::Step* ScriptedPrompter::lastStep(const char* what) {
  if (script_.isEmpty()) {
    ADD_FAILURE() << what << " needs an expectation before it";
    return nullptr;
  }
  return &script_.last();
}

ScriptedPrompter& ScriptedPrompter::offering(ui::Buttons buttons) {
  if (Step* step = lastStep("offering")) {
    step->expected.buttons = buttons;
    // checkButtons tells a scripted empty button set apart from buttons that were never scripted,
    // so only offering makes the buttons be compared.
    step->checkButtons = true;
  }
  return *this;
}

ScriptedPrompter& ScriptedPrompter::withDetail(const QString& detail) {
  if (Step* step = lastStep("withDetail")) step->expected.detail = detail;
  return *this;
}

ScriptedPrompter& ScriptedPrompter::whileAsked(std::function<void()> action) {
  if (Step* step = lastStep("whileAsked")) step->action = std::move(action);
  return *this;
}

// Every question, expected or not, goes into asked_. Steps are used first in, first out whatever
// their kind; a step of the wrong kind adds a failure but is still used, so the later steps keep
// their order.
std::optional<ScriptedPrompter::Step> ScriptedPrompter::take(const Asked& asked) {
  asked_.append(asked);
  if (script_.isEmpty()) {
    ADD_FAILURE() << "unexpected question: " << describe(asked);
    return std::nullopt;
  }
  Step step = script_.takeFirst();
  const Asked& want = step.expected;
  // Kinds are compared by name so that a failure prints readable words rather than numbers.
  EXPECT_EQ(kindName(want.kind), std::string(kindName(asked.kind))) << describe(asked);
  if (!want.caption.isEmpty()) {
    EXPECT_EQ(want.caption, asked.caption) << describe(asked);
  }
  if (!want.text.isEmpty()) {
    EXPECT_EQ(want.text, asked.text) << describe(asked);
  }
  if (want.kind == AskKind::Message) {
    EXPECT_EQ(int(want.icon), int(asked.icon)) << "icon of " << describe(asked);
  }
  if (step.checkButtons) {
    EXPECT_EQ(int(want.buttons), int(asked.buttons)) << "buttons of " << describe(asked);
  }
  if (!want.detail.isEmpty()) {
    EXPECT_EQ(want.detail, asked.detail) << describe(asked);
  }
  // The step's action runs while the question is still being asked, before the caller gets the
  // answer.
  if (step.action) step.action();
  return step;
}

ui::Button ScriptedPrompter::message(const QString& caption, const QString& text, ui::Icon icon,
                                     ui::Buttons buttons, const QString& detail) {
  Asked asked{AskKind::Message, caption, text, icon, buttons, {}};
  asked.detail = detail;
  const auto step = take(asked);
  // With no step queued, the answer is Cancel when Cancel is offered, otherwise No.
  if (!step) return buttons.testFlag(ui::Button::Cancel) ? ui::Button::Cancel : ui::Button::No;
  // An empty button set skips the check that the scripted answer was offered.
  if (buttons && !buttons.testFlag(step->button))
    ADD_FAILURE() << "scripted answer is not one of the offered buttons: "
                  << describe(asked_.last());
  return step->button;
}

std::optional<QString> ScriptedPrompter::inputText(const QString& caption, const QString& prompt,
                                                   const QString& initial, ui::Echo) {
  // The sixth Asked field holds the initial text; the prompt is compared as the question's text.
  const auto step = take({AskKind::Input, caption, prompt, ui::Icon::None, {}, initial});
  return step ? step->text : std::nullopt;
}

std::optional<ui::FileChoice> ScriptedPrompter::openFile(const QString& caption,
                                                         const QString& folder,
                                                         const QString& filter, int) {
  const auto step = take({AskKind::OpenFile, caption, filter, ui::Icon::None, {}, folder});
  return step ? step->file : std::nullopt;
}

std::optional<ui::FileChoice> ScriptedPrompter::saveFile(const QString& caption,
                                                         const QString& folder,
                                                         const QString& filter, int, const QString&,
                                                         ui::ExistingFile existing) {
  // Save questions also carry the existing-file option as a seventh field; take() compares neither
  // it nor the folder.
  const auto step =
      take({AskKind::SaveFile, caption, filter, ui::Icon::None, {}, folder, existing});
  return step ? step->file : std::nullopt;
}

std::optional<QString> ScriptedPrompter::chooseFolder(const QString& caption,
                                                      const QString& folder) {
  // Folder questions have no text; like input, the answer comes from the step's text.
  const auto step = take({AskKind::Folder, caption, {}, ui::Icon::None, {}, folder});
  return step ? step->text : std::nullopt;
}

}  // namespace qor::test
