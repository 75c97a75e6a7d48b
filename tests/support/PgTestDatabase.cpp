/*
 * Creates a uniquely named PostgreSQL database for a test and drops it afterwards, through
 * connections to the "postgres" maintenance database. Without the three environment variables it
 * records a skip reason and creates nothing. Otherwise create() makes the database, as a copy of
 * the template that readyTemplate() finds or builds when a template kind is given. Failures become
 * test failures and leave name_ empty, which is what available() checks. The destructor drops with
 * FORCE so that connections still open do not block it.
 */
#include "support/PgTestDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"

namespace qor::test {

using data::Connection;
using data::ConnectionString;
using data::DataError;

// An empty template kind gives create() an empty name, so no TEMPLATE clause is added and the
// empty Builder is never called.
PgTestDatabase::PgTestDatabase() : PgTestDatabase(QString(), Builder()) {}

PgTestDatabase::PgTestDatabase(const QString& templateKind, const Builder& build)
    : host_(qEnvironmentVariable("QOR_TEST_PGHOST")),
      user_(qEnvironmentVariable("QOR_TEST_PGUSER")),
      port_(qEnvironmentVariableIntValue("QOR_TEST_PGPORT")) {
  // qEnvironmentVariableIntValue gives 0 for an unset or non-numeric port, so port_ == 0 covers
  // both cases.
  if (host_.isEmpty() || user_.isEmpty() || port_ == 0) {
    skipReason_ =
        "no PostgreSQL server: QOR_TEST_PGHOST, QOR_TEST_PGPORT and QOR_TEST_PGUSER "
        "are not set (source scripts/start-test-postgres.sh)";
    return;
  }
  try {
    // readyTemplate runs first; if it throws DataError, create() is skipped and no test database
    // is made.
    create(templateKind.isEmpty() ? QString() : readyTemplate(templateKind, build));
  } catch (const DataError& e) {
    ADD_FAILURE() << "cannot make the template database: " << e.message().toStdString();
    skipReason_ = "the template database could not be made";
  }
}

namespace {

// For example "qor_test_4711_00ab12cd": the prefix, the process id, then 32 random bits as 8
// zero-padded hex digits, so tests in parallel processes pick different names.
QString uniqueName(const QString& prefix) {
  return QStringLiteral("%1_%2_%3")
      .arg(prefix)
      .arg(QCoreApplication::applicationPid())
      .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
}

// The first 10 hex digits of the SHA-1 of the UTF-8 text, which keeps the database names built
// from it short.
QString digest(const QString& text) {
  return QString::fromLatin1(
      QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(10));
}

}  // namespace

void PgTestDatabase::create(const QString& templateName) {
  const QString name = uniqueName(QStringLiteral("qor_test"));
  const QString copied = templateName.isEmpty() ? QString() : " TEMPLATE " + templateName;
  try {
    Connection server;
    server.open(serverConnectionString());
    server.exec("CREATE DATABASE " + name + copied + " ENCODING 'UTF8'");
    // name_ is set only after CREATE DATABASE succeeds, so on failure the fixture stays
    // unavailable and the destructor drops nothing.
    name_ = name;
  } catch (const DataError& e) {
    ADD_FAILURE() << "cannot create the test database: " << e.message().toStdString();
    skipReason_ = "the test database could not be created";
  }
}

QString PgTestDatabase::readyTemplate(const QString& templateKind, const Builder& build) const {
  const QFileInfo program(QCoreApplication::applicationFilePath());
  // The family ties the template to its kind and to this test executable's path. The name adds a
  // digest of the executable's modification time and size, so a rebuilt program gets a new name
  // within the same family.
  const QString family =
      QStringLiteral("qor_template_%1_%2_").arg(templateKind, digest(program.absoluteFilePath()));
  const QString name = family + digest(QString::number(program.lastModified().toMSecsSinceEpoch()) +
                                       '/' + QString::number(program.size()));
  Connection server;
  server.open(serverConnectionString());
  const auto exists = [&server](const QString& database) {
    return server
               .scalar("select count(*) from pg_database where datname = :name",
                       {{"name", database}})
               .toInt() > 0;
  };
  // A template already made for this build is reused as it is.
  if (exists(name)) return name;

  // Built under a name of its own and renamed when complete, so a program running beside this
  // one never copies a half-built template; the one renamed first is kept.
  const QString building = uniqueName(QStringLiteral("qor_building"));
  server.exec("CREATE DATABASE " + building + " ENCODING 'UTF8'");
  try {
    Connection database;
    database.open(databaseConnectionString(building));
    build(database);
  } catch (...) {
    server.exec("DROP DATABASE IF EXISTS " + building + " WITH (FORCE)");
    throw;
  }
  // The rename fails when another process has already renamed its own copy to this name. This copy
  // is then dropped and that one is used; the error is rethrown only when no template of this name
  // exists.
  try {
    server.exec("ALTER DATABASE " + building + " RENAME TO " + name);
  } catch (const DataError&) {
    server.exec("DROP DATABASE IF EXISTS " + building + " WITH (FORCE)");
    if (!exists(name)) throw;
    return name;
  }
  // Other databases of the same family, which are templates of earlier builds of this program, are
  // gathered into one space-separated string and dropped.
  const QString previous = server
                               .scalar(
                                   "select string_agg(datname, ' ') from pg_database "
                                   "where starts_with(datname, :family) and datname <> :name",
                                   {{"family", family}, {"name", name}})
                               .toString();
  for (const QString& database : previous.split(' ', Qt::SkipEmptyParts))
    server.exec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
  return name;
}

PgTestDatabase::~PgTestDatabase() {
  // Nothing was created when the server was not configured or creation failed.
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

QString PgTestDatabase::connectionString() const { return databaseConnectionString(name_); }

QString PgTestDatabase::serverConnectionString() const {
  return databaseConnectionString(QStringLiteral("postgres"));
}

QString PgTestDatabase::databaseConnectionString(const QString& database) const {
  return ConnectionString::postgres(host_, port_, database, user_, {});
}

}  // namespace qor::test
