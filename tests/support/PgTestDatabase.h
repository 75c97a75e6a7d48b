#pragma once

#include <gtest/gtest.h>
#include <QString>
#include <functional>

namespace qor::data {
class Connection;
}

namespace qor::test {

// A throw-away PostgreSQL database for one test, on the server named by QOR_TEST_PGHOST,
// QOR_TEST_PGPORT and QOR_TEST_PGUSER (scripts/start-test-postgres.sh exports them). The
// database gets a unique name and is dropped at the end, even with connections left open.
// Without the variables it is not available and the test should skip:
//   PgTestDatabase pg;
//   if (!pg.available()) GTEST_SKIP() << pg.skipReason();
//
// A database that starts with content (the system tables of a library) is copied from a
// template database: the first test of a program build makes it with `build` and leaves it
// on the server, and every later test copies it (CREATE DATABASE ... TEMPLATE) instead of
// building it again. The template's name carries `templateKind` and the test program's path
// and build time, so a rebuilt program makes a fresh one and drops the one its previous
// build left.
class PgTestDatabase {
 public:
  using Builder = std::function<void(data::Connection&)>;

  PgTestDatabase();
  PgTestDatabase(const QString& templateKind, const Builder& build);
  ~PgTestDatabase();
  PgTestDatabase(const PgTestDatabase&) = delete;
  PgTestDatabase& operator=(const PgTestDatabase&) = delete;

  bool available() const { return !name_.isEmpty(); }
  QString skipReason() const { return skipReason_; }
  QString name() const { return name_; }
  // "Provider=PostgreSQL;Host=...;Port=...;Database=<name>;User ID=...;Password="
  QString connectionString() const;

 private:
  QString serverConnectionString() const;  // to the maintenance database "postgres"
  QString databaseConnectionString(const QString& database) const;
  // The name of the template of this program build, made with `build` when missing.
  QString readyTemplate(const QString& templateKind, const Builder& build) const;
  void create(const QString& templateName);

  QString host_, user_;
  int port_ = 0;
  QString name_;
  QString skipReason_;
};

// Test fixture skipping its tests when no PostgreSQL server is configured.
class PgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pg.available()) GTEST_SKIP() << pg.skipReason().toStdString();
  }
  PgTestDatabase pg;
};

}  // namespace qor::test
