#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <list>
#include <memory>

#include "support/LibraryFixture.h"

namespace qor::test {

// A fresh library (SQLite unless asked otherwise) with the names the shell's tests use;
// `another()` opens a second context on the same library, as a second copy of the program
// would.
class ShellFixture {
 public:
  explicit ShellFixture(LibraryFixture::Kind kind = LibraryFixture::Kind::SQLite);
  ~ShellFixture();

  QString libraryPath() const;
  std::unique_ptr<core::AppContext> another(ui::Prompter& prompter);
  int count(const QString& sql, const data::Params& params = {});

  LibraryFixture library;
  core::AppContext& context;
  data::Connection& connection;
  settings::IniFile& ini;
  ScriptedPrompter& prompter;

 private:
  std::list<std::unique_ptr<data::Connection>> others_;
};

// Runs `action` on the modal dialog of type T as soon as the code under test opens it
// (the dialog's own event loop delivers the timer); fails when none opens within 5 s.
template <typename T>
void whenModal(std::function<void(T*)> action) {
  auto* clock = new QElapsedTimer;
  clock->start();
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, clock, action] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    const bool timedOut = clock->elapsed() > 5000;
    if (!dialog && !timedOut) return;
    poll->stop();
    poll->deleteLater();
    delete clock;
    if (dialog)
      action(dialog);
    else
      ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " opened";
  });
  poll->start();
}

// Logs in through the login dialog as soon as it opens, the way a user does: picks the name
// from the list and types the password.
void loginWhenAsked(const QString& name, const QString& password);

// Runs `run`; whenever the reminder window opens meanwhile, hands it to `inWindow` and
// closes it through its "关闭" button. True when it opened.
bool remindersShownDuring(const std::function<void()>& run,
                          const std::function<void(QDialog&)>& inWindow = {});

}  // namespace qor::test
