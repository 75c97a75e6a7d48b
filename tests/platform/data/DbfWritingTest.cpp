#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/PreparedStatement.h"
#include "platform/data/Recordset.h"
#include "support/BuildPaths.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

namespace qor::test {

namespace {

using data::Connection;
using data::DataErrorKind;

const QString kFixtures = QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/foreign");

// The fixture tables are written only as copies in a folder of the test's own.
class DbfWriting : public ::testing::Test {
 protected:
  // The copy of a fixture table file (with its memo file, if any) in the test's folder.
  QString copy(const QString& name, const QStringList& companions = {}) {
    for (const QString& file : QStringList{name} + companions)
      EXPECT_TRUE(
          QFile::copy(QDir(kFixtures).filePath(file), dir.file(QFileInfo(file).fileName())));
    return dir.file(QFileInfo(name).fileName());
  }

  std::unique_ptr<Connection> open() {
    auto db = std::make_unique<Connection>();
    db->open(data::ConnectionString::dBaseFolder(dir.path()));
    return db;
  }

  QVariantList row(const QString& number) {
    const auto records =
        data::openRecordset(*open(), "select * from 设备 where 编号 = :n", {{"n", number}});
    QVariantList values;
    if (records->isEmpty()) return values;
    for (int i = 0; i < records->fieldCount(); ++i) values << records->value(i);
    return values;
  }

  TempDir dir;
};

// The raw bytes of one record of a dBase file, by the lengths its header gives.
QByteArray recordOf(const QByteArray& file, int record) {
  const int headerLength = uchar(file[8]) | uchar(file[9]) << 8;
  const int recordLength = uchar(file[10]) | uchar(file[11]) << 8;
  return file.mid(headerLength + record * recordLength, recordLength);
}

TEST_F(DbfWriting, StatementsChangeRecordsAsTheReaderReadsThemBack) {
  const QString path = copy("设备.dbf");
  auto db = open();
  EXPECT_FALSE(db->isReadOnly());
  // The third record of the file is a deleted one: rowids stay record numbers past it.
  EXPECT_EQ(db->scalar("select rowid from 设备 where 编号 = '0004'").toInt(), 3);
  EXPECT_EQ(
      db->exec("update 设备 set 名称 = '喷墨打印机', 在用 = 0, 数量 = 12 where 编号 = '0001'"), 1);
  EXPECT_EQ(db->exec("update 设备 set 名称 = :n, 价格 = :p, 购置日期 = :d where 编号 = '0004'",
                     {{"n", "新到的设备"}, {"p", 12.5}, {"d", QDate(2024, 2, 29)}}),
            1);
  EXPECT_EQ(db->exec("update 设备 set 数量 = null, 购置日期 = null, 在用 = null, 名称 = null "
                     "where 编号 = '0002'"),
            1);
  EXPECT_EQ(
      db->exec(
          "insert into 设备 (编号, 名称, 数量, 件数, 条码, 价格, 重量, 在用, 购置日期) "
          "values ('0005', '激光打印机', 2, 1500, 690123456789, 2999.5, 12.25, 1, '2006-03-15')"),
      1);

  EXPECT_EQ(row("0001"), (QVariantList{"0001", "喷墨打印机", 12, 1500, 690123456789LL, 2999.5,
                                       12.25, false, QDate(2006, 3, 15)}));
  const QVariantList added = row("0004");
  ASSERT_EQ(added.size(), 9);
  EXPECT_EQ(added[1], "新到的设备");
  EXPECT_EQ(added[5], 12.5);
  EXPECT_EQ(added[8], QDate(2024, 2, 29));
  EXPECT_TRUE(added[2].isNull());
  const QVariantList cleared = row("0002");
  ASSERT_EQ(cleared.size(), 9);
  for (int i : {1, 2, 7, 8}) EXPECT_TRUE(cleared[i].isNull()) << i;
  EXPECT_EQ(cleared[3], 20);
  // A record inserted with the values of the first as it was is stored byte for byte as
  // the program that made the file stored that one.
  const QByteArray original = readFile(QDir(kFixtures).filePath("设备.dbf"));
  EXPECT_EQ(recordOf(readFile(path), 4).mid(7), recordOf(original, 0).mid(7));

  EXPECT_EQ(db->exec("delete from 设备 where 编号 in ('0002', '0005')"), 2);
  EXPECT_EQ(open()->scalar("select group_concat(编号) from 设备").toString(), "0001,0004");
}

// The table's code page writes the text: Big5 here, which has no place for simplified
// characters, so those are refused rather than lost.
TEST_F(DbfWriting, TextIsWrittenInTheCodePageOfTheTable) {
  const QString path = copy("big5/設備.dbf");
  auto db = open();
  db->exec("update 設備 set 名稱 = '印表機' where 編號 = '0001'");
  EXPECT_EQ(open()->scalar("select 名稱 from 設備 where 編號 = '0001'").toString(), "印表機");
  EXPECT_TRUE(readFile(path).contains(QByteArray("\xA6\x4C\xAA\xED\xBE\xF7")));  // 印表機 in Big5
  const QByteArray before = readFile(path);
  const auto error =
      dataErrorOf([&] { db->exec("update 設備 set 名稱 = '设备' where 編號 = '0002'"); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), DataErrorKind::BadInput);
  EXPECT_EQ(error->message(), "字段“名稱”不能保存“设备”：其中有表的代码页没有的字符。");
  EXPECT_EQ(readFile(path), before);
}

struct Refusal {
  const char* statement;
  DataErrorKind kind;
  const char* message;
};

// A value the field cannot hold is refused naming the field, and the statement leaves the
// file as it was, also when rows before the refused one were already written.
TEST_F(DbfWriting, ValueThatDoesNotFitIsRefusedAndTheFileStaysAsItWas) {
  const QString path = copy("设备.dbf");
  const Refusal refusals[] = {
      {"update 设备 set 名称 = '激光打印机激光打印机激光' where 编号 = '0001'",
       DataErrorKind::BadInput,
       "字段“名称”最多能存 20 个字节，“激光打印机激光打印机激光”有 24 个字节。"},
      {"update 设备 set 数量 = 12345 where 编号 = '0001'", DataErrorKind::BadInput,
       "字段“数量”放不下 12345：它宽 4 位，有 0 位小数。"},
      {"update 设备 set 价格 = 1.005 where 编号 = '0001'", DataErrorKind::BadInput,
       "字段“价格”放不下 1.005：它宽 10 位，有 2 位小数。"},
      {"update 设备 set 件数 = 2.5 where 编号 = '0001'", DataErrorKind::BadInput,
       "字段“件数”放不下 2.5：它宽 8 位，有 0 位小数。"},
      {"update 设备 set 数量 = '很多' where 编号 = '0001'", DataErrorKind::BadInput,
       "字段“数量”要填数字，不能填“很多”。"},
      {"update 设备 set 购置日期 = '去年' where 编号 = '0001'", DataErrorKind::BadInput,
       "字段“购置日期”要填日期，不能填“去年”。"},
      // 2 × 1000 fits the first record; 10 × 1000 does not fit the second.
      {"update 设备 set 数量 = 数量 * 1000", DataErrorKind::BadInput,
       "字段“数量”放不下 10000：它宽 4 位，有 0 位小数。"},
      {"insert into 设备 (编号, 数量) values ('0009', 1), ('0010', 99999)", DataErrorKind::BadInput,
       "字段“数量”放不下 99999：它宽 4 位，有 0 位小数。"},
      {"update 设备 set rowid = 7 where 编号 = '0001'", DataErrorKind::NotSupported,
       "记录号不能修改"},
      {"create table 新表 (a int)", DataErrorKind::NotSupported,
       "dBase 表(*.dbf)只能修改其中的记录，不能新建、改变或删除数据表。"},
      {"drop table 设备", DataErrorKind::NotSupported,
       "dBase 表(*.dbf)只能修改其中的记录，不能新建、改变或删除数据表。"},
  };
  const QByteArray before = readFile(path);
  auto db = open();
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.statement);
    const auto error = dataErrorOf([&] { db->exec(refusal.statement); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), refusal.kind);
    EXPECT_EQ(error->message(), refusal.message);
    EXPECT_EQ(readFile(path), before);
  }
  EXPECT_EQ(db->scalar("select count(*) from 设备").toInt(), 3);
}

// The rows of an import go through a statement compiled once.
TEST_F(DbfWriting, PreparedInsertStoresEachRow) {
  copy("设备.dbf");
  auto db = open();
  const auto insert = db->prepare("insert into 设备 (编号, 名称) values (?, ?)");
  EXPECT_EQ(insert->execute({"0005", "甲"}), 1);
  EXPECT_EQ(insert->execute({"0006", "乙"}), 1);
  const auto error = dataErrorOf([&] { insert->execute({"0007", "太长太长太长太长太长太长"}); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), DataErrorKind::BadInput);
  EXPECT_EQ(open()->scalar("select group_concat(名称) from 设备 where 编号 > '0004'").toString(),
            "甲,乙");
}

// Inside a transaction a failing statement takes back only its own changes.
TEST_F(DbfWriting, FailingStatementInATransactionTakesBackOnlyItsOwnChanges) {
  copy("设备.dbf");
  auto db = open();
  db->beginTransaction();
  db->exec("update 设备 set 名称 = '第一' where 编号 = '0002'");
  EXPECT_TRUE(dataErrorOf([&] { db->exec("update 设备 set 数量 = 数量 * 1000"); }).has_value());
  EXPECT_EQ(db->scalar("select 数量 from 设备 where 编号 = '0001'").toInt(), 2);
  db->commit();
  EXPECT_EQ(row("0001").value(2), 2);
  EXPECT_EQ(row("0002").value(1), "第一");
}

TEST_F(DbfWriting, RollbackPutsTheFileBackByteForByteAndCommitKeepsTheChanges) {
  const QString path = copy("设备.dbf");
  const QByteArray before = readFile(path);
  auto db = open();
  db->beginTransaction();
  db->exec("update 设备 set 名称 = '改过的' where 编号 = '0001'");
  db->exec("insert into 设备 (编号, 名称) values ('0005', '新的'), ('0006', '又一个')");
  db->exec("update 设备 set 名称 = '再改' where 编号 = '0001'");
  db->exec("delete from 设备 where 编号 = '0002'");
  // The transaction reads its own changes.
  EXPECT_EQ(db->scalar("select group_concat(名称) from 设备").toString(), "再改,新的,又一个");
  db->rollback();
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(db->scalar("select count(*) from 设备").toInt(), 3);

  db->beginTransaction();
  db->exec("insert into 设备 (编号, 名称) values ('0005', '新的')");
  db->commit();
  EXPECT_EQ(open()->scalar("select 名称 from 设备 where 编号 = '0005'").toString(), "新的");
}

// Memo texts are only read: an update may leave them, a new record has none.
TEST_F(DbfWriting, MemoFieldsAreReadOnly) {
  const QString path = copy("memo/dbase3.dbf", {"memo/dbase3.dbt"});
  auto db = open();
  db->exec("update dbase3 set 编号 = 'X001' where 编号 = '0001'");
  db->exec("insert into dbase3 (编号) values ('0009')");
  EXPECT_EQ(db->scalar("select 说明 from dbase3 where 编号 = 'X001'").toString(),
            "第一行\r\n第二行");
  EXPECT_TRUE(db->scalar("select 说明 is null from dbase3 where 编号 = '0009'").toBool());
  const QByteArray before = readFile(path);
  for (const char* statement : {"update dbase3 set 说明 = '新说明' where 编号 = 'X001'",
                                "update dbase3 set 说明 = null where 编号 = 'X001'",
                                "insert into dbase3 (编号, 说明) values ('0010', '说明')"}) {
    SCOPED_TRACE(statement);
    const auto error = dataErrorOf([&] { db->exec(statement); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), DataErrorKind::NotSupported);
    EXPECT_EQ(error->message(), "备注字段“说明”只能读取，不能修改。");
  }
  EXPECT_EQ(readFile(path), before);
}

// A Visual FoxPro table with a binary integer column (which is not read): a new record
// has it zero, not the blanks of the text kinds.
TEST_F(DbfWriting, NewRecordHasTheBinaryFieldsItDoesNotWriteZero) {
  QByteArray header(32, '\0');
  header[0] = 0x30;
  header[8] = 32 + 2 * 32 + 1;  // header length
  header[10] = 1 + 4 + 4;       // record length
  const auto field = [](const char* name, char type, int width) {
    QByteArray descriptor(32, '\0');
    descriptor.replace(0, int(qstrlen(name)), name);
    descriptor[11] = type;
    descriptor[16] = char(width);
    return descriptor;
  };
  const QString path = dir.file("vfp.dbf");
  ASSERT_TRUE(writeFile(path, header + field("CODE", 'C', 4) + field("QTY", 'I', 4) + "\r\x1a"));
  open()->exec("insert into vfp (CODE) values ('A1')");
  EXPECT_EQ(recordOf(readFile(path), 0), QByteArray(" A1  \0\0\0\0", 9));
}

// A table file marked read-only is read and never written, whoever runs the program.
TEST_F(DbfWriting, ReadOnlyFileRefusesChanges) {
  const QString path = copy("设备.dbf");
  ASSERT_TRUE(QFile::setPermissions(
      path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  const QByteArray before = readFile(path);
  auto db = open();
  EXPECT_TRUE(db->isReadOnly());
  EXPECT_EQ(db->scalar("select count(*) from 设备").toInt(), 3);
  for (const char* statement : {"update 设备 set 名称 = '改过的'", "delete from 设备",
                                "insert into 设备 (编号) values ('0009')"}) {
    const auto error = dataErrorOf([&] { db->exec(statement); });
    ASSERT_TRUE(error.has_value()) << statement;
    EXPECT_EQ(error->kind(), DataErrorKind::ReadOnly) << statement;
    EXPECT_EQ(error->message(), "dBase 表是只读的, 不能写入: " + path);
  }
  EXPECT_EQ(readFile(path), before);
}

// A Recordset finds the row it changes by its values (dBase tables have no key).
TEST_F(DbfWriting, RecordsetEditsArePostedToTheFile) {
  copy("设备.dbf");
  auto db = open();
  const auto records = data::openRecordset(*db, "select * from 设备");
  ASSERT_TRUE(records->canModify());
  records->first();
  records->edit();
  records->setValue("名称", "彩色激光打印机");
  records->setValue("购置日期", QDate(2010, 1, 2));
  records->post();
  records->append();
  records->setValue("编号", "0007");
  records->setValue("数量", 3);
  records->post();
  records->last();
  records->prior();
  ASSERT_EQ(records->value("编号").toString(), "0004");
  records->remove();

  EXPECT_EQ(row("0001").value(1), "彩色激光打印机");
  EXPECT_EQ(row("0001").value(8), QDate(2010, 1, 2));
  EXPECT_EQ(row("0007").value(2), 3);
  EXPECT_TRUE(row("0004").isEmpty());
}

}  // namespace

}  // namespace qor::test
