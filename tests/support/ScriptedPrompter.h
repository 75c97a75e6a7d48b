#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/ui/Prompter.h"

namespace qor::test {

enum class AskKind { Message, Input, OpenFile, SaveFile, Folder };

// One question as the program asked it.
struct Asked {
  AskKind kind = AskKind::Message;
  QString caption;
  QString text;  // message text, input prompt or file filter
  ui::Icon icon = ui::Icon::None;
  ui::Buttons buttons;
  QString initial;                                    // input default or starting folder
  ui::ExistingFile existing = ui::ExistingFile::Ask;  // save dialogs
  QString detail;                                     // messages: the cause shown under the text
};

// A Prompter that answers from a script and records every question. Each expectation
// checks the kind, caption and text of the next question (an empty caption or text in
// the expectation is not checked); a question beyond the script fails the test, and so
// does a script left unconsumed when the prompter is destroyed. `offering` and
// `withDetail` add checks of the buttons and the detail text of the last expectation.
class ScriptedPrompter final : public ui::Prompter {
 public:
  ~ScriptedPrompter() override;

  ScriptedPrompter& expectMessage(const QString& caption, const QString& text, ui::Icon icon,
                                  ui::Button answer = ui::Button::Ok);
  ScriptedPrompter& expectInput(const QString& caption, const QString& prompt,
                                std::optional<QString> answer);
  ScriptedPrompter& expectOpenFile(const QString& caption, std::optional<ui::FileChoice> answer);
  ScriptedPrompter& expectSaveFile(const QString& caption, std::optional<ui::FileChoice> answer);
  ScriptedPrompter& expectFolder(const QString& caption, std::optional<QString> answer);
  ScriptedPrompter& offering(ui::Buttons buttons);
  ScriptedPrompter& withDetail(const QString& detail);
  // Runs while the question is open, before it is answered (for example to check a window).
  ScriptedPrompter& whileAsked(std::function<void()> action);

  const QList<Asked>& asked() const { return asked_; }
  bool done() const { return script_.isEmpty(); }

  ui::Button message(const QString& caption, const QString& text, ui::Icon icon,
                     ui::Buttons buttons, const QString& detail) override;
  std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                   const QString& initial, ui::Echo echo) override;
  std::optional<ui::FileChoice> openFile(const QString& caption, const QString& folder,
                                         const QString& filter, int filterIndex) override;
  std::optional<ui::FileChoice> saveFile(const QString& caption, const QString& folder,
                                         const QString& filter, int filterIndex,
                                         const QString& defaultExtension,
                                         ui::ExistingFile existing) override;
  std::optional<QString> chooseFolder(const QString& caption, const QString& folder) override;

 private:
  struct Step {
    Asked expected;
    ui::Button button = ui::Button::Ok;
    std::optional<QString> text;
    std::optional<ui::FileChoice> file;
    std::function<void()> action;
    bool checkButtons = false;
  };
  Step* lastStep(const char* what);
  // Records the question and takes the next step of the script when it matches.
  std::optional<Step> take(const Asked& asked);

  QList<Step> script_;
  QList<Asked> asked_;
};

}  // namespace qor::test
