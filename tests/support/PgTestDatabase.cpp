#include "support/PgTestDatabase.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"

namespace qor::test {

using data::Connection;
using data::ConnectionString;
using data::DataError;

PgTestDatabase::PgTestDatabase()
    : host_(qEnvironmentVariable("QOR_TEST_PGHOST")),
      user_(qEnvironmentVariable("QOR_TEST_PGUSER")),
      port_(qEnvironmentVariableIntValue("QOR_TEST_PGPORT")) {
  if (host_.isEmpty() || user_.isEmpty() || port_ == 0) {
    skipReason_ = "no PostgreSQL server: QOR_TEST_PGHOST, QOR_TEST_PGPORT and QOR_TEST_PGUSER "
                  "are not set (source scripts/start-test-postgres.sh)";
    return;
  }
  const QString name = QStringLiteral("qor_test_%1_%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
  try {
    Connection server;
    server.open(serverConnectionString());
    server.exec("CREATE DATABASE " + name + " ENCODING 'UTF8'");
    name_ = name;
  } catch (const DataError& e) {
    ADD_FAILURE() << "cannot create the test database: " << e.message().toStdString();
    skipReason_ = "the test database could not be created";
  }
}

PgTestDatabase::~PgTestDatabase() {
  if (name_.isEmpty()) return;
  try {
    Connection server;
    server.open(serverConnectionString());
    server.exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  } catch (const DataError& e) {
    ADD_FAILURE() << "cannot drop the test database " << name_.toStdString() << ": "
                  << e.message().toStdString();
  }
}

QString PgTestDatabase::connectionString() const {
  return ConnectionString::postgres(host_, port_, name_, user_, {});
}

QString PgTestDatabase::serverConnectionString() const {
  return ConnectionString::postgres(host_, port_, "postgres", user_, {});
}

}  // namespace qor::test
