#pragma once

#include <QFlags>
#include <QString>
#include <optional>

class QWidget;

namespace qor::ui {

enum class Icon { None, Information, Warning, Error, Question };

enum class Button {
  None = 0,
  Ok = 0x1,
  Cancel = 0x2,
  Yes = 0x4,
  No = 0x8,
  Abort = 0x10,
  Retry = 0x20,
  Ignore = 0x40,
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

// How an input box shows what is typed.
enum class Echo { Plain, Masked };

// What a save dialog does when the chosen file exists: ask first, or replace it silently.
enum class ExistingFile { Ask, Replace };

// A file-dialog filter in the "caption|pattern|caption|pattern" form the windows use;
// the chosen index counts from 1 as the windows expect.
struct FileChoice {
  QString path;
  int filterIndex = 1;
};

// Every message box, question, input box and file dialog of the programs goes through
// one Prompter, so that tests can script the answers and check the exact texts.
class Prompter {
 public:
  virtual ~Prompter() = default;

  // `detail` is the cause behind the message (an engine's own words), shown under it.
  virtual Button message(const QString& caption, const QString& text, Icon icon,
                         Buttons buttons = Button::Ok, const QString& detail = {}) = 0;
  // Returns no value when the user cancels.
  virtual std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                           const QString& initial, Echo echo = Echo::Plain) = 0;
  virtual std::optional<FileChoice> openFile(const QString& caption, const QString& folder,
                                             const QString& filter, int filterIndex = 1) = 0;
  virtual std::optional<FileChoice> saveFile(const QString& caption, const QString& folder,
                                             const QString& filter, int filterIndex = 1,
                                             const QString& defaultExtension = {},
                                             ExistingFile existing = ExistingFile::Ask) = 0;
  virtual std::optional<QString> chooseFolder(const QString& caption, const QString& folder) = 0;

  // Shortcuts for the common boxes.
  void inform(const QString& caption, const QString& text) {
    message(caption, text, Icon::Information);
  }
  void warn(const QString& caption, const QString& text) { message(caption, text, Icon::Warning); }
  void error(const QString& caption, const QString& text) { message(caption, text, Icon::Error); }
  bool confirm(const QString& caption, const QString& text) {
    return message(caption, text, Icon::Question, Button::Yes | Button::No) == Button::Yes;
  }
};

// Converts "Text文件(*.txt)|*.txt|All|*.*" into Qt's "Text文件(*.txt) (*.txt);;All (*.*)".
QString toQtFilter(const QString& pipeFilter);

// The prompter that shows real dialogs, parented to the given window.
class WidgetPrompter final : public Prompter {
 public:
  explicit WidgetPrompter(QWidget* parent = nullptr) : parent_(parent) {}

  Button message(const QString& caption, const QString& text, Icon icon, Buttons buttons,
                 const QString& detail) override;
  std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                   const QString& initial, Echo echo) override;
  std::optional<FileChoice> openFile(const QString& caption, const QString& folder,
                                     const QString& filter, int filterIndex) override;
  std::optional<FileChoice> saveFile(const QString& caption, const QString& folder,
                                     const QString& filter, int filterIndex,
                                     const QString& defaultExtension,
                                     ExistingFile existing) override;
  std::optional<QString> chooseFolder(const QString& caption, const QString& folder) override;

 private:
  QWidget* parent_;
};

}  // namespace qor::ui
