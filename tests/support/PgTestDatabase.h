#pragma once

#include <QString>
#include <gtest/gtest.h>

namespace qor::test {

// A throw-away PostgreSQL database for one test, on the server named by QOR_TEST_PGHOST,
// QOR_TEST_PGPORT and QOR_TEST_PGUSER (scripts/start-test-postgres.sh exports them). The
// database gets a unique name and is dropped at the end, even with connections left open.
// Without the variables it is not available and the test should skip:
//   PgTestDatabase pg;
//   if (!pg.available()) GTEST_SKIP() << pg.skipReason();
class PgTestDatabase {
 public:
  PgTestDatabase();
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
