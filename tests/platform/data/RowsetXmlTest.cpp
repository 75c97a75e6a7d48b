/*
 * Checks that saveRowsetXml and loadRowsetXml carry rows between two SQLite tables of the same
 * shape through an XML rowset file. Rows go from a Recordset over 设备 into a file, then into a
 * Recordset over 新设备. rowsOf reads both tables back in id order so they can be compared. Other
 * tests check literal fragments of the saved markup. They also check that a file whose columns do
 * not fit the target, or which is no rowset at all, fails without inserting anything.
 */
#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>

#include "platform/data/Recordset.h"
#include "platform/data/RowsetXml.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/SqliteLibrary.h"

using namespace qor::data;

namespace {

// Both tables are built from this one list, so a file saved from one fits the other. It covers CJK
// names, every value type including a binary image, and a bracketed name with a space.
const char* const kColumns =
    "(id INTEGER PRIMARY KEY AUTOINCREMENT, 名称 varchar(20), 数量 int, 单价 float, 购入 date, "
    "登记时间 datetime, 说明 text, 照片 image, [Last Name] varchar(10))";

class RowsetXml : public ::testing::Test {
 protected:
  // gtest makes a new fixture for each test, so every test starts from a fresh library with two
  // empty tables.
  void SetUp() override {
    db.exec(QStringLiteral("create table 设备 %1").arg(kColumns));
    db.exec(QStringLiteral("create table 新设备 %1").arg(kColumns));
  }

  // Leaves id out, so only the carried values are compared and not the keys the target numbered
  // itself. Ordering by id keeps insertion order, so the lists line up row by row.
  QList<QVariantList> rowsOf(const QString& table) {
    auto rs = qor::data::openRecordset(
        db,
        QStringLiteral(
            "select 名称, 数量, 单价, 购入, 登记时间, 说明, 照片, [Last Name] from %1 order by id")
            .arg(table));
    QList<QVariantList> rows;
    for (rs->first(); !rs->eof(); rs->next()) {
      QVariantList row;
      for (int i = 0; i < rs->fieldCount(); ++i) row.append(rs->value(i));
      rows.append(row);
    }
    return rows;
  }

  // Declared before db, so the library is built before the reference at the next line binds to its
  // connection.
  qor::test::SqliteLibrary library;
  Connection& db = library.db;
};

}  // namespace

// The first row has quotes, ampersand, angle brackets, CR LF and tab, and the bytes 0x01 0x02
// 0xff, so escaping is exercised. The second row is null in every column but name and price.
// Comparing QVariant lists checks both values and types after the round trip.
TEST_F(RowsetXml, SavedRecordsLoadBackWithTheirTypesAndNulls) {
  const QString insert = QStringLiteral(
      "insert into 设备 (名称, 数量, 单价, 购入, 登记时间, 说明, 照片, [Last Name]) "
      "values (:n, :q, :p, :d, :t, :m, :b, :l)");
  db.exec(insert, {{"n", "\"引号\" & <尖括号> 'A'"},
                   {"q", 2},
                   {"p", 1234.5},
                   {"d", QDate(2006, 3, 4)},
                   {"t", QDateTime(QDate(2024, 1, 2), QTime(8, 30, 15))},
                   {"m", "第一行\r\n第二行\t制表"},
                   {"b", QByteArray("\x01\x02\xff", 3)},
                   {"l", "Smith"}});
  // A saved file leaves null columns out of its row elements, so loading has to turn an absent
  // attribute back into null.
  db.exec(insert, {{"n", "扫描仪"},
                   {"q", QVariant()},
                   {"p", -0.1},
                   {"d", QVariant()},
                   {"t", QVariant()},
                   {"m", QVariant()},
                   {"b", QVariant()},
                   {"l", QVariant()}});
  Recordset source(db);
  source.setSql(QStringLiteral("select * from 设备"));
  source.open();
  const QString path = library.dir.file("设备.xml");
  saveRowsetXml(source, path);

  Recordset target(db);
  target.setSql(QStringLiteral("select * from 新设备"));
  target.open();
  // records counts the rows inserted. An empty leftOutColumns means every column in the file found
  // a column of the same name in the target.
  const RowsetXmlImport imported = loadRowsetXml(path, target);
  EXPECT_EQ(imported.records, 2);
  EXPECT_TRUE(imported.leftOutColumns.isEmpty());
  EXPECT_EQ(rowsOf(QStringLiteral("新设备")), rowsOf(QStringLiteral("设备")));
}

// Only 名称 and 数量 are set, so the row element has just id, 名称 and 数量. rs:number is the 1-based
// select position: 名称 is 2nd and Last Name is 5th, which becomes the attribute c5 with its real
// name in rs:name. The length is 20 for varchar(20), 4 for int and 8 for float.
TEST_F(RowsetXml, FileFollowsTheRowsetSchemaAndLeavesNullsOut) {
  db.exec(QStringLiteral("insert into 设备 (名称, 数量) values ('打印机', 3)"));
  Recordset source(db);
  source.setSql(QStringLiteral("select id, 名称, 数量, 单价, [Last Name] from 设备"));
  source.open();
  const QString path = library.dir.file("a.xml");
  saveRowsetXml(source, path);
  const QString xml = QString::fromUtf8(qor::test::readFile(path));
  // Each fragment is looked for as a substring, so only these pieces are fixed. On failure the
  // fragment and the whole file are printed.
  for (const char* expected :
       {"xmlns:s=\"uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882\"",
        "xmlns:dt=\"uuid:C2F41010-65B3-11d1-A29F-00AA00C14882\"",
        "xmlns:rs=\"urn:schemas-microsoft-com:rowset\"", "xmlns:z=\"#RowsetSchema\"",
        "<s:Schema id=\"RowsetSchema\">", "<s:ElementType name=\"row\" content=\"eltOnly\">",
        "<s:AttributeType name=\"名称\" rs:number=\"2\" rs:nullable=\"true\">",
        "<s:datatype dt:type=\"string\" dt:maxLength=\"20\"/>",
        "<s:datatype dt:type=\"int\" dt:maxLength=\"4\"/>",
        "<s:datatype dt:type=\"float\" dt:maxLength=\"8\"/>",
        "<s:AttributeType name=\"c5\" rs:name=\"Last Name\" rs:number=\"5\"", "<rs:data>",
        "<z:row id=\"1\" 名称=\"打印机\" 数量=\"3\"/>"})
    EXPECT_TRUE(xml.contains(QString::fromUtf8(expected))) << expected << "\n" << xml.toStdString();
}

// The file is a valid rowset whose only column, Phone, is absent from 新设备. That must fail with the
// fixed message. A plain HTML file must fail as BadInput instead.
TEST_F(RowsetXml, AFileWithoutAMatchingColumnImportsNothing) {
  const QString path = library.dir.file("other.xml");
  ASSERT_TRUE(qor::test::writeFile(
      path,
      QStringLiteral(
          "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
          "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
          "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>"
          "<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>"
          "<s:AttributeType name='Phone' rs:number='1'><s:datatype dt:type='string' "
          "dt:maxLength='24'/></s:AttributeType>"
          "</s:ElementType></s:Schema><rs:data><z:row Phone='(503) 555-9831'/></rs:data></xml>")
          .toUtf8()));
  Recordset target(db);
  target.setSql(QStringLiteral("select * from 新设备"));
  target.open();
  EXPECT_EQ(qor::test::errorOf([&] { loadRowsetXml(path, target); }),
            QStringLiteral("导入的数据和当前表数据结构不同，导入失败！"));
  ASSERT_TRUE(qor::test::writeFile(path, "<html><body>no rowset</body></html>"));
  const auto error = qor::test::dataErrorOf([&] { loadRowsetXml(path, target); });
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->is(DataErrorKind::BadInput));
  // Checked after both failed loads: neither one may leave a partial row behind.
  EXPECT_TRUE(rowsOf(QStringLiteral("新设备")).isEmpty());
}
