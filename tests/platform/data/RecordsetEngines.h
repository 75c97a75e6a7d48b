#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "support/EnginePrinter.h"
#include "support/PgTestDatabase.h"
#include "support/TempDir.h"

namespace qor::test {

// Runs the same Recordset tests on a SQLite library file and on a PostgreSQL database
// (skipped when no server is configured). Each test gets a fresh, empty library.
class RecordsetEngines : public ::testing::TestWithParam<data::Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == data::Engine::PostgreSQL) {
      pg_ = std::make_unique<PgTestDatabase>();
      if (!pg_->available()) GTEST_SKIP() << pg_->skipReason().toStdString();
      connectionString = pg_->connectionString();
      db.open(connectionString);
    } else {
      connectionString = data::ConnectionString::libraryFile(dir_.file("lib.qor"), QString());
      db.create(connectionString);
    }
  }

  // goods: an auto-numbered key, text, integer, real and date columns, three rows.
  void createGoods() {
    db.exec(QStringLiteral(
                "create table goods (id %1, name varchar(20), qty integer, price float, made date)")
                .arg(db.dialect().columnType(QStringLiteral("int IDENTITY(1,1) PRIMARY KEY"))));
    db.exec(
        QStringLiteral("insert into goods (name, qty, price, made) values "
                       "('bolt', 10, 1.5, '2024-01-02'), ('nut', 20, 0.25, '2024-02-03'), "
                       "('gear', 5, 12.0, null)"));
  }

  std::unique_ptr<data::Recordset> open(const QString& sql, const data::Params& params = {}) {
    auto rs = std::make_unique<data::Recordset>(db);
    rs->setSql(sql, params);
    rs->open();
    return rs;
  }

  QString connectionString;
  data::Connection db;

 private:
  TempDir dir_;
  std::unique_ptr<PgTestDatabase> pg_;
};

inline std::string engineName(const ::testing::TestParamInfo<data::Engine>& info) {
  return data::engineName(info.param).toStdString();
}

}  // namespace qor::test
