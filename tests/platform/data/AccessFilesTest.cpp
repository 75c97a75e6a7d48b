#include <gtest/gtest.h>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/Dialect.h"
#include "platform/data/Recordset.h"
#include "support/AccessFileWriter.h"
#include "support/BuildPaths.h"
#include "support/ErrorOf.h"
#include "support/FieldKindPrinter.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

namespace qor::test {

namespace {

using data::Connection;
using data::FieldKind;

// Access files written by Access itself (Northwind in Jet 3, a Jet 4 file of dates), and
// ours, written by tests/fixtures/foreign/access/make_access.py.
QString accessFile(const char* name) {
  return QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/access/") + name;
}
QString ourAccessFile(const char* name) {
  return QString::fromUtf8(QOR_SOURCE_DIR "/tests/fixtures/foreign/access/") +
         QString::fromUtf8(name);
}

// mdb-export is the reference reader: unquoted fields and rows split by control
// characters that the files' text never holds, so line breaks inside memos stay inside.
constexpr char kFieldEnd = '\x1f';
constexpr char kRowEnd = '\x1e';

QString mdbTool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("mdb-export"), arguments);
  EXPECT_TRUE(tool.waitForFinished(60000)) << "mdb-export did not finish";
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  return QString::fromUtf8(tool.readAllStandardOutput());
}

std::vector<QStringList> exportedRows(const QString& file, const QString& table) {
  const QString text = mdbTool(
      {"-H", "-Q", "-d", QString(kFieldEnd), "-R", QString(kRowEnd), "-b", "strip", file, table});
  std::vector<QStringList> rows;
  for (const QString& row : text.split(kRowEnd, Qt::SkipEmptyParts))
    rows.push_back(row.split(kFieldEnd));
  return rows;
}

QStringList mdbTables(const QString& file) {
  QProcess tool;
  tool.start(QStringLiteral("mdb-tables"), {"-1", file});
  EXPECT_TRUE(tool.waitForFinished(60000));
  return QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class AccessFile : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { db.open(data::ConnectionString::libraryFile(file(), {})); }
  QString file() const {
    const QString name = QString::fromUtf8(GetParam());
    return name.endsWith(".mdb") && QFileInfo::exists(accessFile(GetParam()))
               ? accessFile(GetParam())
               : ourAccessFile(GetParam());
  }
  Connection db;
};

// Every table is read whole: as many rows as mdb-export gives, and the same text in every
// text and memo column.
TEST_P(AccessFile, ListsAndReadsEveryTableAsMdbExportDoes) {
  ASSERT_EQ(db.tables(), mdbTables(file()));
  for (const QString& table : db.tables()) {
    SCOPED_TRACE(table.toStdString());
    const std::vector<QStringList> expected = exportedRows(file(), table);
    const auto records = data::openRecordset(db, "select * from " + db.dialect().quote(table));
    ASSERT_EQ(records->recordCount(), int(expected.size()));
    int row = 0;
    for (records->first(); !records->eof(); records->next(), ++row) {
      ASSERT_EQ(expected[size_t(row)].size(), records->fieldCount());
      for (int i = 0; i < records->fieldCount(); ++i)
        if (data::isTextKind(records->field(i).kind)) {
          EXPECT_EQ(records->value(i).toString(), expected[size_t(row)][i])
              << "row " << row << ", " << records->field(i).name.toStdString();
        }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, AccessFile,
                         ::testing::Values("nwind.mdb", "DateTestDatabase.mdb", "办公设备.mdb",
                                           "类型.mdb"));

TEST(AccessTypes, NorthwindColumnsHaveTheirKindsAndValues) {
  Connection db;
  db.open(data::ConnectionString::libraryFile(accessFile("nwind.mdb"), {}));
  const auto products = data::openRecordset(db, "select * from Products where ProductID = 1");
  ASSERT_EQ(products->recordCount(), 1);
  const QList<QPair<const char*, FieldKind>> kinds = {
      {"ProductID", FieldKind::AutoInc},     {"ProductName", FieldKind::String},
      {"SupplierID", FieldKind::Integer},    {"UnitPrice", FieldKind::Currency},
      {"UnitsInStock", FieldKind::Smallint}, {"Discontinued", FieldKind::Boolean}};
  for (const auto& [name, kind] : kinds)
    EXPECT_EQ(products->field(products->fieldIndex(name)).kind, kind) << name;
  EXPECT_EQ(products->value("ProductName").toString(), "Chai");
  EXPECT_DOUBLE_EQ(products->value("UnitPrice").toDouble(), 18.0);
  const auto employees = data::openRecordset(db, "select * from Employees where EmployeeID = 1");
  EXPECT_EQ(employees->field(employees->fieldIndex("BirthDate")).kind, FieldKind::DateTime);
  EXPECT_EQ(employees->value("BirthDate").toDateTime().date(),
            QDate::fromString(mdbTool({"-H", "-Q", "-D", "%Y-%m-%d", "-T", "%Y-%m-%d",
                                       accessFile("nwind.mdb"), "Employees"})
                                  .section('\n', 0, 0)
                                  .section(',', 5, 5),
                              Qt::ISODate));
}

// The stored day numbers, read as Jet reads them, including the years mdbtools' own date
// text gives up on (before 1900, after about 4700).
TEST(AccessTypes, DatesAreReadFromTheStoredDayNumbersOverJetsWholeRange) {
  Connection db;
  db.open(data::ConnectionString::libraryFile(accessFile("DateTestDatabase.mdb"), {}));
  const auto records = data::openRecordset(db, "select * from DateTest order by IDCol");
  ASSERT_EQ(records->recordCount(), 6);
  QStringList dates;
  for (records->first(); !records->eof(); records->next())
    for (const char* column : {"DateTimeCol", "DateCol", "TimeCol"})
      dates << records->value(column).toDateTime().toString(Qt::ISODate);
  // Rows of DateTimeCol, DateCol and TimeCol; mdb-export shows the middle three rows as
  // "1900-01-00" except the one date inside its range (1900-01-01).
  const QStringList expected = {
      "2021-12-02T00:00:00", "2021-12-02T00:00:00", "2021-12-02T00:00:00", "9999-01-01T00:00:00",
      "9999-01-01T00:00:00", "9999-01-01T00:00:00", "1898-01-01T00:00:00", "1899-01-01T00:00:00",
      "1900-01-01T00:00:00", "0632-01-01T00:00:00", "0633-01-01T00:00:00", "0634-01-01T00:00:00",
      "2021-12-02T00:00:00", "2021-12-02T00:00:00", "2021-12-02T00:00:00", "2021-12-02T00:00:00",
      "2021-12-02T00:00:00", "2021-12-02T00:00:00"};
  EXPECT_EQ(dates, expected);
}

// Numbers are read as stored, to their extremes (mdbtools' text of them rounds or
// overflows), and a row of nulls reads as nulls.
TEST(AccessTypes, NumbersReadExactlyToTheirExtremes) {
  Connection db;
  db.open(data::ConnectionString::libraryFile(ourAccessFile("类型.mdb"), {}));
  const auto records = data::openRecordset(db, "select * from 类型 order by 编号");
  ASSERT_EQ(records->recordCount(), 3);
  records->first();
  EXPECT_DOUBLE_EQ(records->value("价格").toDouble(), 2999.5);
  EXPECT_DOUBLE_EQ(records->value("单精度").toDouble(), 0.5);
  EXPECT_DOUBLE_EQ(records->value("双精度").toDouble(), 3.141592653589793);
  EXPECT_EQ(records->value("购置日期").toDateTime(),
            QDateTime(QDate(2006, 3, 15), QTime(10, 20, 30)));
  records->next();
  for (const char* column : {"价格", "单精度", "双精度", "长整数", "名称", "说明", "购置日期"})
    EXPECT_TRUE(records->value(QString::fromUtf8(column)).isNull()) << column;
  records->next();
  EXPECT_EQ(records->value("双精度").toDouble(), -1.7976931348623157e308);
  EXPECT_EQ(records->value("单精度").toDouble(), double(-3.4028235e38f));
  EXPECT_EQ(records->value("价格").toDouble(), -922337203685477.5808);
  EXPECT_EQ(records->value("长整数").toLongLong(), -2147483648LL);
  EXPECT_EQ(records->value("保修期至").toDateTime(),
            QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
  // A memo of some 28 KB in UTF-8, longer than mdbtools binds by default, is read whole.
  EXPECT_EQ(records->value("说明").toString().size(), 11000);
}

// The memo make_access.py --long-memo writes: numbered lines cut to `chars` characters.
QString longMemoText(int chars) {
  QString text;
  for (int line = 0; text.size() < chars; ++line)
    text += QStringLiteral("第%1行：激光打印机、扫描仪和投影仪。\r\n")
                .arg(line, 6, 10, QLatin1Char('0'));
  return text.left(chars);
}

// Memos far past what mdbtools binds (256 KB of UTF-8) are read whole, and a text or memo
// of no characters reads as an empty text, told apart from a null.
TEST(AccessTexts, LongMemosAreReadWholeAndEmptyTextsAreNotNulls) {
  TempDir dir;
  const QString file = dir.file("备注.mdb");
  writeAccessFile({"--long-memo", "120000"}, file);
  Connection db;
  db.open(data::ConnectionString::libraryFile(file, {}));
  const auto records = data::openRecordset(db, "select * from 备注 order by 编号");
  ASSERT_EQ(records->recordCount(), 3);
  records->first();
  const QString memo = records->value("说明").toString();
  EXPECT_GT(memo.toUtf8().size(), 256 * 1024);
  EXPECT_EQ(memo.size(), 120000);
  EXPECT_EQ(memo, longMemoText(120000));
  records->next();
  for (const char* column : {"名称", "说明"}) {
    EXPECT_FALSE(records->value(QString::fromUtf8(column)).isNull()) << column;
    EXPECT_EQ(records->value(QString::fromUtf8(column)).toString(), QString()) << column;
  }
  records->next();
  for (const char* column : {"名称", "说明"})
    EXPECT_TRUE(records->value(QString::fromUtf8(column)).isNull()) << column;
}

// The compound file Access 2007 and later write for a database encrypted with a password:
// a header, one sector of the allocation table and one of the directory, which names the
// root and the streams EncryptionInfo and EncryptedPackage (their contents left out).
QByteArray encryptedAccessFile() {
  constexpr int kSector = 512;
  QByteArray file(3 * kSector, '\0');
  auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, file.data() + at); };
  auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, file.data() + at); };
  file.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
  put16(0x18, 0x3E);        // minor version
  put16(0x1A, 3);           // major version: 512-byte sectors
  put16(0x1C, 0xFFFE);      // byte order
  put16(0x1E, 9);           // sector shift
  put16(0x20, 6);           // mini sector shift
  put32(0x2C, 1);           // allocation-table sectors
  put32(0x30, 1);           // first directory sector
  put32(0x38, 4096);        // mini stream cut-off
  put32(0x3C, 0xFFFFFFFE);  // no mini allocation table
  put32(0x44, 0xFFFFFFFE);  // no further allocation-table list
  for (int i = 0; i < 109; ++i) put32(0x4C + 4 * i, i == 0 ? 0 : 0xFFFFFFFF);
  const int table = kSector;  // sector 0: itself, then the directory's one-sector chain
  for (int i = 0; i < kSector / 4; ++i)
    put32(table + 4 * i, i == 0 ? 0xFFFFFFFD : i == 1 ? 0xFFFFFFFE : 0xFFFFFFFF);
  const int directory = 2 * kSector;  // sector 1
  const char* const names[] = {"Root Entry", "EncryptionInfo", "EncryptedPackage"};
  for (int i = 0; i < 3; ++i) {
    const int entry = directory + 128 * i;
    const QString name = QString::fromLatin1(names[i]);
    for (int c = 0; c < name.size(); ++c) put16(entry + 2 * c, name.at(c).unicode());
    put16(entry + 0x40, quint16(2 * (name.size() + 1)));
    file[entry + 0x42] = char(i == 0 ? 5 : 2);  // root storage, else stream
    put32(entry + 0x44, 0xFFFFFFFF);
    put32(entry + 0x48, 0xFFFFFFFF);
    put32(entry + 0x4C, i == 0 ? 1 : 0xFFFFFFFF);
    put32(entry + 0x74, 0xFFFFFFFE);
  }
  put32(directory + 128 + 0x48, 2);  // EncryptionInfo's right sibling: EncryptedPackage
  return file;
}

// Told as what it is, not as a damaged file nor as a wrong password.
TEST(AccessEncryption, AnEncryptedAccessFileIsSaidToBeEncrypted) {
  TempDir dir;
  const QString file = dir.file("加密.accdb");
  ASSERT_TRUE(writeFile(file, encryptedAccessFile()));
  for (const QString& password : {QString(), QStringLiteral("secret")}) {
    Connection db;
    EXPECT_EQ(errorOf([&] { db.open(data::ConnectionString::libraryFile(file, password)); }),
              "Access 数据库已用密码加密，无法读取: " + file);
    EXPECT_FALSE(db.isOpen());
  }
}

// mdbtools reads a protected file without asking for its password, so the password kept
// in the header page is checked before anything is read.
TEST(AccessPassword, AProtectedFileOpensWithItsPasswordOnly) {
  const QString file = QString::fromUtf8(QOR_SOURCE_DIR "/tests/fixtures/foreign/access/口令.mdb");
  for (const QString& wrong : {QString(), QStringLiteral("qor密码"), QStringLiteral("QOR密码1")}) {
    Connection db;
    EXPECT_EQ(errorOf([&] { db.open(data::ConnectionString::libraryFile(file, wrong)); }),
              "密码无效。")
        << wrong.toStdString();
    EXPECT_FALSE(db.isOpen());
  }
  Connection db;
  db.open(data::ConnectionString::libraryFile(file, QStringLiteral("qor密码1")));
  EXPECT_EQ(db.tables(), QStringList{QStringLiteral("设备")});
}

}  // namespace

}  // namespace qor::test
