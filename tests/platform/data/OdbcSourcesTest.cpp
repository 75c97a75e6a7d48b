#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"
#include "platform/data/LoadedRows.h"
#include "platform/data/Recordset.h"
#include "platform/data/engines/odbc/OdbcSource.h"
#include "support/EnginePrinter.h"
#include "support/ErrorOf.h"
#include "support/FieldKindPrinter.h"
#include "support/SqliteOdbc.h"

using qor::data::Connection;
using qor::data::ConnectionString;
using qor::data::DataErrorKind;
using qor::data::Engine;
using qor::data::FieldKind;
using qor::test::dataErrorOf;

namespace {

// unixODBC's own set-up, in a folder of the tests: odbcinst.ini names the SQLite ODBC
// driver "qorsqlite", the user DSN file defines "qortest" on a SQLite file there. The
// driver manager reads where odbcinst.ini is (ODBCSYSINI) once, at the first ODBC call of
// the process, and the user DSN file (ODBCINI, else ~/.odbc.ini, whose DSNs come before
// the system ones) at each connect; so both are set before any test runs, and the
// developer's own DSNs are never read.
class OdbcSetUp : public ::testing::Environment {
 public:
  static QString file(const QString& name) { return QDir(folder_->path()).filePath(name); }

  void SetUp() override {
    folder_ = new QTemporaryDir;
    write("odbcinst.ini", "[qorsqlite]\nDriver=" + qor::test::sqliteOdbcDriver() + "\n");
    write("user-odbc.ini", "[qortest]\nDriver=qorsqlite\nDatabase=" + file("qortest.db") + "\n");
    qputenv("ODBCSYSINI", folder_->path().toLocal8Bit());
    qputenv("ODBCINI", file("user-odbc.ini").toLocal8Bit());
  }

  void TearDown() override { delete folder_; }

 private:
  static void write(const QString& name, const QString& text) {
    QFile out(file(name));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << name.toStdString();
    out.write(text.toUtf8());
  }

  static inline QTemporaryDir* folder_ = nullptr;
};

const auto* const odbcSetUp = ::testing::AddGlobalTestEnvironment(new OdbcSetUp);

// The DSN's database made afresh, with a file DSN beside it naming the driver of odbcinst.ini.
QString freshSource() {
  qor::test::writeEquipmentDatabase(OdbcSetUp::file("qortest.db"));
  const QString fileDsn = OdbcSetUp::file("qortest.dsn");
  qor::test::writeFileDsn(fileDsn, "qorsqlite", OdbcSetUp::file("qortest.db"));
  return fileDsn;
}

}  // namespace

// What QODBC is handed: a DSN alone (it adds "DSN=" and the login itself), or a driver's
// whole text without the keys only OLE DB knows.
TEST(OdbcSource, TurnsTheConnectionStringIntoWhatQodbcTakes) {
  const struct {
    QString connection;
    QString name, databaseName, user, password;
  } cases[] = {
      {"DSN=qortest", "qortest", "qortest", "", ""},
      {"DSN=仓库;UID=u;PWD=p", "仓库", "仓库", "u", "p"},
      {"Provider=MSDASQL.1;Persist Security Info=False;User ID=sa;Password=pw;Data Source=qortest",
       "qortest", "qortest", "sa", "pw"},
      {"Provider=MSDASQL.1;Password=\"x;y}\";Data Source=qortest", "qortest", "qortest", "",
       "{x;y}}}"},
      {"Provider=MSDASQL.1;Persist Security Info=False;Extended "
       "Properties=\"DSN=qortest;UID=u;PWD=p;\"",
       "qortest", "qortest", "u", "p"},
      {"Provider=MSDASQL.1;Extended Properties=\"Driver={SQLite3};Database=/d/a b.db;Timeout=5\"",
       "SQLite3", "DRIVER={SQLite3};Database=/d/a b.db;Timeout=5", "", ""},
      {"Driver={SQLite3};Database=/d/x;y.db;UID=u", "SQLite3", "DRIVER={SQLite3};Database=/d/x",
       "u", ""},
      {"Driver={SQLite3};Database={/d/x;y.db}", "SQLite3", "DRIVER={SQLite3};Database={/d/x;y.db}",
       "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connection.toStdString());
    const auto source = qor::data::odbcSource(ConnectionString::parse(c.connection));
    EXPECT_EQ(source.name, c.name);
    EXPECT_EQ(source.databaseName, c.databaseName);
    EXPECT_EQ(source.user, c.user);
    EXPECT_EQ(source.password, c.password);
  }
}

// unixODBC reads no file DSN for QODBC's wide-character connect, so the file is read here
// and its keys yield to those of the connection string.
TEST(OdbcSource, ReadsTheFileDsnIntoADriversText) {
  const QString fileDsn = freshSource();
  const auto source =
      qor::data::odbcSource(ConnectionString::parse(ConnectionString::fileDsn(fileDsn) + ";UID=u"));
  EXPECT_EQ(source.name, fileDsn);
  EXPECT_EQ(source.databaseName, "DRIVER={qorsqlite};Database=" + OdbcSetUp::file("qortest.db"));
  EXPECT_EQ(source.user, "u");
}

TEST(OdbcSources, OpenByDsnDataSourceFileDsnOrDriverWithTheirTablesAndKinds) {
  const QString fileDsn = freshSource();
  const QString connections[] = {
      "DSN=qortest",
      "Provider=MSDASQL.1;Persist Security Info=False;Data Source=qortest",
      "Provider=MSDASQL.1;Extended Properties=\"DSN=qortest;\"",
      ConnectionString::fileDsn(fileDsn),
      "Driver={" + qor::test::sqliteOdbcDriver() + "};Database=" + OdbcSetUp::file("qortest.db"),
  };
  for (const QString& text : connections) {
    SCOPED_TRACE(text.toStdString());
    Connection db;
    db.open(text);
    EXPECT_EQ(db.engine(), Engine::Odbc);
    EXPECT_FALSE(db.isReadOnly());
    EXPECT_EQ(db.tables(), QStringList{"设备"});
    EXPECT_EQ(db.columns("设备"), (QStringList{"编号", "名称", "数量", "单价", "购入", "备注"}));

    const auto rows = db.load("select * from " + db.dialect().quote("设备") + " order by 编号");
    ASSERT_EQ(rows.rowCount, 2);
    const struct {
      QString name;
      FieldKind kind;
      QVariant first;
    } columns[] = {
        {"编号", FieldKind::Integer, 1},
        {"名称", FieldKind::String, "激光打印机"},
        {"数量", FieldKind::Integer, 3},
        {"单价", FieldKind::Float, 1234.5},
        {"购入", FieldKind::Date, QDate(2006, 3, 4)},
        {"备注", FieldKind::Memo, QVariant()},
    };
    ASSERT_EQ(rows.fields.size(), std::size(columns));
    for (size_t i = 0; i < std::size(columns); ++i) {
      SCOPED_TRACE(columns[i].name.toStdString());
      EXPECT_EQ(rows.fields[i].name, columns[i].name);
      EXPECT_EQ(rows.fields[i].kind, columns[i].kind);
      EXPECT_EQ(rows.columns[i].value(0), columns[i].first);
    }
    EXPECT_EQ(rows.columns[5].value(1), "借给财务");
  }
}

// A grid's edit is written back by the key from the driver's catalogue; a rolled-back
// change is gone, a committed one stays.
TEST(OdbcSources, WritesAndTransactionsGoThrough) {
  freshSource();
  Connection db;
  db.open("DSN=qortest");
  auto rs = qor::data::openRecordset(db, "select * from 设备 order by 编号");
  rs->last();
  rs->edit();
  rs->setValue("名称", "彩色扫描仪");
  rs->setValue("购入", QDate(2008, 1, 2));
  rs->post();
  db.exec("insert into 设备 (编号, 名称, 数量) values (:id, :name, :count)",
          {{"id", 3}, {"name", "投影仪"}, {"count", 2}});

  db.beginTransaction();
  db.exec("delete from 设备");
  db.rollback();
  db.beginTransaction();
  db.exec("update 设备 set 数量 = 数量 + 1 where 编号 = :id", {{"id", 1}});
  db.commit();

  Connection other;
  other.open("DSN=qortest");
  const auto rows = other.load("select 名称, 数量, 购入 from 设备 order by 编号");
  ASSERT_EQ(rows.rowCount, 3);
  EXPECT_EQ(rows.columns[0].value(1), "彩色扫描仪");
  EXPECT_EQ(rows.columns[2].value(1), QDate(2008, 1, 2));
  EXPECT_EQ(rows.columns[0].value(2), "投影仪");
  EXPECT_EQ(rows.columns[1].value(0), 4);
  const auto& d = other.dialect();
  EXPECT_EQ(other.scalar("select count(*) from " + d.quote("设备") + " where " + d.quote("购入") +
                         " = " + d.dateLiteral(QDate(2008, 1, 2))),
            1);
}

TEST(OdbcSources, FailuresSayWhatTheDriverManagerAndDriverSaid) {
  const QString fileDsn = freshSource();
  const QString noFile = OdbcSetUp::file("nosuch.dsn");
  const QString noDriver = OdbcSetUp::file("nodriver.dsn");
  qor::test::writeFileDsn(noDriver, "nosuchdriver", OdbcSetUp::file("qortest.db"));
  const struct {
    QString connection;
    QString message;
  } cases[] = {
      {"DSN=nosuch",
       "无法连接 ODBC 数据源 nosuch: [unixODBC][Driver Manager]Data source name not found and no "
       "default driver specified"},
      {"Provider=MSDASQL.1;Data Source=nosuch",
       "无法连接 ODBC 数据源 nosuch: [unixODBC][Driver Manager]Data source name not found and no "
       "default driver specified"},
      {ConnectionString::fileDsn(noFile), "无法读取数据链接文件 " + noFile},
      {ConnectionString::fileDsn(noDriver),
       "无法连接 ODBC 数据源 " + noDriver +
           ": [unixODBC][Driver Manager]Can't open lib 'nosuchdriver' : file not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connection.toStdString());
    Connection db;
    const auto error = dataErrorOf([&] { db.open(c.connection); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), DataErrorKind::CannotOpen);
    EXPECT_EQ(error->message(), c.message);
    EXPECT_FALSE(db.isOpen());
  }

  // The SQLite driver reports every failure of a statement as ODBC 2's general error; the
  // state is read off the statement's handle, as QODBC gives only the native number ("1").
  Connection db;
  db.open("DSN=qortest");
  const auto error = dataErrorOf([&] { db.load("select * from nosuch"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), DataErrorKind::Statement);
  EXPECT_EQ(error->nativeCode(), "S1000");
  EXPECT_EQ(error->message(), "[SQLite]no such table: nosuch (1)");
}
