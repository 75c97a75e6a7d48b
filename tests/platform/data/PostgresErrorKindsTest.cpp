/*
 * Checks how failures on PostgreSQL become DataError kinds: the SQLSTATE of a failed statement, a
 * database that does not exist, and a server session ended from a second connection. The fixture
 * creates table t with one row. dropTheSession reads db's backend pid and has admin terminate it,
 * so the next call on db finds its session gone.
 */
#include <gtest/gtest.h>

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/LoadedRows.h"
#include "platform/data/Recordset.h"
#include "support/ErrorOf.h"
#include "support/PgTestDatabase.h"

namespace qor::test {

namespace {

using data::Connection;
using data::DataErrorKind;

// A database with a keyed table t(id, name not null) holding the row (1, 'a').
class PostgresErrorKinds : public PgTest {
 protected:
  void SetUp() override {
    PgTest::SetUp();
    if (IsSkipped()) return;
    db.open(pg.connectionString());
    db.exec("create table t (id integer primary key, name varchar(10) not null)");
    db.exec("insert into t values (1, 'a')");
  }

  // Ends this connection's server session from another one, as a restarted server or an
  // administrator would.
  void dropTheSession() {
    Connection admin;
    admin.open(pg.connectionString());
    // The pid is read through db itself, so db is sure to have a live session to end.
    const int pid = db.scalar("select pg_backend_pid()").toInt();
    // pg_terminate_backend returns true only when it signalled a backend with that pid.
    ASSERT_TRUE(admin.scalar("select pg_terminate_backend(:pid)", {{"pid", pid}}).toBool());
  }

  Connection db;
};

TEST_F(PostgresErrorKinds, StatementsFailWithTheKindOfTheirSqlState) {
  const struct {
    const char* sql;
    DataErrorKind kind;
    const char* sqlState;
  } cases[] = {
      {"select * from nosuch", DataErrorKind::MissingTable, "42P01"},
      {"select nosuch from t", DataErrorKind::MissingObject, "42703"},
      {"selec 1", DataErrorKind::Statement, "42601"},
      {"insert into t values (1, 'b')", DataErrorKind::Constraint, "23505"},
      {"insert into t values (2, null)", DataErrorKind::Constraint, "23502"},
      {"select 'x'::integer", DataErrorKind::BadInput, "22P02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    // Each statement is tried through both exec and load. Both paths must map the state to the
    // same kind and keep the statement text.
    for (const auto& action : {std::function<void()>([&] { db.exec(c.sql); }),
                               std::function<void()>([&] { db.load(c.sql); })}) {
      const auto error = dataErrorOf(action);
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->kind(), c.kind) << error->message().toStdString();
      EXPECT_EQ(error->nativeCode(), c.sqlState);
      EXPECT_EQ(error->statement(), c.sql);
    }
  }
}

TEST_F(PostgresErrorKinds, AMissingDatabaseCannotBeOpened) {
  QString text = pg.connectionString();
  // Only the database name changes, so host and login stay valid and the missing database alone
  // makes the open fail.
  text.replace("Database=" + pg.name(), "Database=" + pg.name() + "_nosuch");
  Connection other;
  const auto error = dataErrorOf([&] { other.open(text); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), DataErrorKind::CannotOpen) << error->message().toStdString();
  EXPECT_FALSE(other.isOpen());
}

// A look-up that means "is there such a column" must not read a dropped session as "no".
TEST_F(PostgresErrorKinds, ALostConnectionDuringALookUpIsReportedAndTheNextActionReconnects) {
  dropTheSession();
  // hasColumn must throw here rather than return false.
  const auto error = dataErrorOf([&] { db.hasColumn("t", "name"); });
  ASSERT_TRUE(error.has_value()) << "a lost connection answered the look-up";
  EXPECT_EQ(error->kind(), DataErrorKind::ConnectionLost);
  EXPECT_TRUE(error->message().startsWith("与数据库服务器的连接已断开"))
      << error->message().toStdString();
  // This look-up succeeds only if the connection was opened again after the error.
  EXPECT_TRUE(db.hasColumn("t", "name"));
  EXPECT_EQ(db.scalar("select count(*) from t").toInt(), 1);
}

TEST_F(PostgresErrorKinds, ARecordsetKeepsItsRowsAndPendingEditAcrossALostConnection) {
  data::Recordset rs(db);
  rs.setSql("select id, name from t");
  rs.open();
  rs.edit();
  rs.setValue("name", "b");
  dropTheSession();
  // The failed post must keep the row count and the pending edit, so the second post below can
  // write "b" through the new session.
  const auto error = dataErrorOf([&] { rs.post(); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), DataErrorKind::ConnectionLost);
  EXPECT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.value("name").toString(), "b");
  rs.post();
  EXPECT_EQ(db.scalar("select name from t where id = 1").toString(), "b");
}

}  // namespace

}  // namespace qor::test
