#pragma once

#include <QString>

namespace qor::shell {
class TfrmConnectdb;
}

namespace qor::test {

// What a user types into the connection dialog's fields.
struct ConnectionInput {
  QString server;
  QString database;
  QString user;
  QString password;
};

// The input that reaches a PostgreSQL test database ("host:port" as the server).
ConnectionInput postgresInput(const QString& connectionString);

// Picks the driver by typing its name on the dialog's list, as a user does (a disabled list
// or a greyed-out driver cannot be picked); false when the list did not take it.
bool chooseDriver(shell::TfrmConnectdb& dialog, const QString& driver);

// Types the input over what the dialog shows.
void typeConnection(shell::TfrmConnectdb& dialog, const ConnectionInput& input);

}  // namespace qor::test
