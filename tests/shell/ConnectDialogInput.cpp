#include "ConnectDialogInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "platform/data/ConnectionString.h"
#include "shell/windows/TfrmConnectdb.h"

namespace qor::test {

ConnectionInput postgresInput(const QString& connectionString) {
  const auto parsed = data::ConnectionString::parse(connectionString);
  return {parsed.server() + ':' + QString::number(parsed.port()), parsed.database(), parsed.user(),
          parsed.password()};
}

bool chooseDriver(shell::TfrmConnectdb& dialog, const QString& driver) {
  auto* list = dialog.findChild<QComboBox*>("Driver");
  if (!list) return false;
  // A pause longer than the list's search interval starts a new search, as a user's does.
  QTest::qWait(QApplication::keyboardInputInterval() + 10);
  // QTest::keyClicks knows only ASCII keys; some names are Chinese.
  for (const QChar character : driver) {
    QTest::sendKeyEvent(QTest::Click, list, Qt::Key_unknown, QString(character), Qt::NoModifier);
    if (list->currentText() == driver) return true;
  }
  return false;
}

void typeConnection(shell::TfrmConnectdb& dialog, const ConnectionInput& input) {
  const struct {
    const char* name;
    const QString& text;
  } fields[] = {{"edtServer", input.server},
                {"edtdatabase", input.database},
                {"edtUsername", input.user},
                {"edtPassword", input.password}};
  for (const auto& field : fields) {
    dialog.findChild<QLineEdit*>(field.name)->setText(field.text);
  }
}

}  // namespace qor::test
