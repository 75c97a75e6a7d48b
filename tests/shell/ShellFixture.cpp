/*
 * Implements the shell test fixture and its helpers. The constructor binds reference members to
 * parts of one LibraryFixture. another() opens an extra connection on the same library for a
 * second context. The login and reminder helpers poll with 10 ms timers for the modal window that
 * the code under test opens, then operate it inside that window's event loop.
 */
#include "ShellFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "collab/windows/TfrmEvent.h"
#include "platform/data/ConnectionString.h"
#include "shell/windows/TfrmLogin.h"

namespace qor::test {

// library is declared before the reference members, so it is built before they bind to its parts.
ShellFixture::ShellFixture(LibraryFixture::Kind kind)
    : library(kind),
      context(library.context()),
      connection(library.connection()),
      ini(library.settings()),
      prompter(library.prompter()) {}

ShellFixture::~ShellFixture() = default;

QString ShellFixture::libraryPath() const {
  return data::ConnectionString::parse(library.connectionString()).path();
}

// others_ owns the new connection, so the returned context must not outlive this fixture.
std::unique_ptr<core::AppContext> ShellFixture::another(ui::Prompter& otherPrompter) {
  auto& otherConnection = *others_.emplace_back(std::make_unique<data::Connection>());
  otherConnection.open(library.connectionString());
  auto other = std::make_unique<core::AppContext>();
  other->connection = &otherConnection;
  other->settings = &ini;
  other->prompter = &otherPrompter;
  other->user.programFolder = library.folder();
  return other;
}

int ShellFixture::count(const QString& sql, const data::Params& params) {
  return connection.scalar(sql, params).toInt();
}

void loginWhenAsked(const QString& name, const QString& password) {
  whenModal<shell::TfrmLogin>([=](shell::TfrmLogin* dialog) {
    auto* users = dialog->findChild<QComboBox*>("ComboUser");
    // An unknown name gives findText -1, which leaves no user selected.
    users->setCurrentIndex(users->findText(name));
    // Emitted by hand because setCurrentIndex does not emit activated, and the dialog reacts to a
    // chosen user.
    emit users->activated(users->currentIndex());
    dialog->findChild<QLineEdit*>("Password")->setText(password);
    dialog->findChild<QPushButton*>("btnOk")->click();
  });
}

// The local poll only fires while run() spins an event loop, such as a modal dialog's. Each
// reminder window seen is handed over and closed; shown stays true after the first.
bool remindersShownDuring(const std::function<void()>& run,
                          const std::function<void(QDialog&)>& inWindow) {
  bool shown = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* window = qobject_cast<collab::TfrmEvent*>(QApplication::activeModalWidget());
    if (!window) return;
    shown = true;
    if (inWindow) inWindow(*window);
    QTest::mouseClick(window->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
  });
  poll.start();
  run();
  return shown;
}

}  // namespace qor::test
