/*
 * Runs a Connection against a PostgreSQL test database provided by PgTest. It covers SQL Server
 * style column types and quoting through the dialect, named parameters, local date-times, the
 * server functions it installs, errors with rollback, and the QSqlDatabase connection that each
 * Connection registers. The fixture opens db only when PgTest has not skipped the test.
 */
#include <gtest/gtest.h>
#include <time.h>
#include <QDateTime>
#include <QSqlDatabase>

#include "platform/data/Connection.h"
#include "platform/data/Dialect.h"
#include "support/EnginePrinter.h"
#include "support/ErrorOf.h"
#include "support/PgTestDatabase.h"

using qor::data::Connection;
using qor::data::Engine;
using qor::test::errorOf;

namespace {

// Local times must reach the server as they are, whatever the zone: run in one far from UTC.
class LocalZone {
 public:
  // Records the old TZ value and whether it was set at all, so the destructor can restore it or
  // unset it. tzset makes the C library reread the variable each time it changes.
  explicit LocalZone(const char* zone)
      : saved_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~LocalZone() {
    if (had_)
      qputenv("TZ", saved_);
    else
      qunsetenv("TZ");
    tzset();
  }

 private:
  QByteArray saved_;
  bool had_;
};

class PostgresConnection : public qor::test::PgTest {
 protected:
  void SetUp() override {
    PgTest::SetUp();
    if (IsSkipped()) return;
    db.open(pg.connectionString());
  }
  Connection db;
};

}  // namespace

TEST_F(PostgresConnection, ScriptTypesAndParametersWork) {
  EXPECT_EQ(db.engine(), Engine::PostgreSQL);
  const auto& d = db.dialect();
  // Column types are written in SQL Server terms and translated by columnType. IDENTITY makes ID
  // generated, which the later max(id) of 2 depends on.
  db.exec("Create Table usys_dict(" + d.quote("ID") + " " +
          d.columnType("int IDENTITY(1,1) PRIMARY KEY") + ", " + d.quote("IsNull") + " " +
          d.columnType("bit") + " NULL, " + d.quote("Born") + " " + d.columnType("DateTime") +
          ", " + d.quote("Day") + " " + d.columnType("Date") + ", " + d.quote("Title") + " " +
          d.columnType("varchar(20)") + ")");
  // The zone holds until the test ends, so the date-time is both written and read back while it is
  // in effect.
  const LocalZone zone("Asia/Shanghai");
  const QDateTime born(QDate(2006, 3, 4), QTime(10, 5, 6));
  EXPECT_EQ(
      db.exec("insert into usys_dict (" + d.quote("IsNull") +
                  ", Born, Day, Title) "
                  "values (:flag, :born, :day, :title)",
              {{"title", "打印机"}, {"day", QDate(2006, 3, 4)}, {"born", born}, {"flag", true}}),
      1);
  db.exec("insert into usys_dict (" + d.quote("IsNull") + ") values (false)");
  // The second insert supplies no id, so the generated key reaches 2.
  EXPECT_EQ(db.scalar("select max(id) from usys_dict").toInt(), 2);
  EXPECT_EQ(
      db.scalar("select count(*) from usys_dict where " + d.flagIsSet(d.quote("IsNull"))).toInt(),
      1);
  EXPECT_EQ(
      db.scalar("select born from usys_dict where title = :t", {{"t", "打印机"}}).toDateTime(),
      born);
  EXPECT_EQ(db.scalar("select day from usys_dict where " + d.yearOf("day") + " = 2006").toDate(),
            QDate(2006, 3, 4));
  // Both uses of :n take the single value 3, giving 3 * 10 + 3 = 33.
  EXPECT_EQ(db.scalar("select :n * 10 + :n", {{"n", 3}}).toInt(), 33);
  EXPECT_TRUE(db.tableExists("USYS_DICT"));
  // The table is found whatever case its name is given in, and its columns are listed in lower
  // case even though they were created through quote.
  EXPECT_EQ(db.columns("USYS_Dict"), QStringList({"id", "isnull", "born", "day", "title"}));
}

TEST_F(PostgresConnection, ServerFunctionsMatchTheSqliteOnes) {
  db.installServerFunctions();
  // The second install must not fail on functions that are already present.
  db.installServerFunctions();  // again, as a second library creation would
  const QList<QPair<QString, QString>> cases = {
      {"year(DATE '2006-03-04')", "2006"},
      {"month(TIMESTAMP '2006-03-04 10:00:00')", "3"},
      {"day('2006-03-04')", "4"},
      {"ltrim(str(year(getdate())))", QString::number(QDate::currentDate().year())},
      {"str(12)", " 12"},
      {"len('办公设备')", "4"},
      {"mid('abcdef', 2, 3)", "bcd"},
      {"mid('abcdef', 3)", "cdef"},
      {"ucase('abc')", "ABC"},
      {"lcase('ABC')", "abc"},
      {"left('abcdef', 2) || right('abcdef', 2)", "abef"},
  };
  for (const auto& [expr, expected] : cases) {
    SCOPED_TRACE(expr.toStdString());
    EXPECT_EQ(db.scalar("select " + expr).toString(), expected);
  }
}

TEST_F(PostgresConnection, ErrorsAndTransactions) {
  // errorOf returns the message text, which must carry the server's own wording.
  const QString error = errorOf([&] { db.exec("select * from nosuch"); });
  ASSERT_TRUE(error.contains("relation \"nosuch\" does not exist")) << error.toStdString();
  db.exec("create table t (a int)");
  db.beginTransaction();
  db.exec("insert into t values (1)");
  db.rollback();
  EXPECT_EQ(db.scalar("select count(*) from t").toInt(), 0);
}

TEST_F(PostgresConnection, EachConnectionHasItsOwnDriverConnectionRemovedAtTheEnd) {
  // Each open Connection adds one named QSqlDatabase connection. Destroying both at the end of the
  // block removes them, leaving the list as it was before.
  const QStringList before = QSqlDatabase::connectionNames();
  {
    Connection a, b;
    a.open(pg.connectionString());
    b.open(pg.connectionString());
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 2);
  }
  EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}
