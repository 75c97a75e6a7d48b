#include <gtest/gtest.h>
#include <QDir>

#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"

namespace qor::test {

namespace {

using data::ConnectionString;

// Opening reads what is there and never makes it: a missing library or database file is
// reported as missing, and the folder is left as it was.
TEST(MissingSource, IsReportedAndNothingIsMade) {
  TempDir dir;
  const struct {
    const char* name;
    QString (*connectionString)(const QString& path);
    bool toldMissing;  // the file sources say "找不到文件"; the others fail in their own words
  } cases[] = {
      {"资源库.qor", [](const QString& p) { return ConnectionString::libraryFile(p, {}); }, true},
      {"办公设备.mdb", [](const QString& p) { return ConnectionString::libraryFile(p, {}); }, true},
      {"口令.mdb",
       [](const QString& p) {
         return ConnectionString::libraryFile(p, QStringLiteral("qor密码1"));
       },
       true},
      {"新.accdb", [](const QString& p) { return ConnectionString::libraryFile(p, {}); }, true},
      {"设备.xls", [](const QString& p) { return ConnectionString::excelWorkbook(p); }, false},
      {"设备.xlsx", [](const QString& p) { return ConnectionString::excelWorkbook(p); }, false},
      {"dbf", [](const QString& p) { return ConnectionString::dBaseFolder(p); }, false},
  };
  for (const auto& c : cases) {
    const QString path = dir.file(QString::fromUtf8(c.name));
    SCOPED_TRACE(c.name);
    data::Connection db;
    const auto error = dataErrorOf([&] { db.open(c.connectionString(path)); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), data::DataErrorKind::CannotOpen) << error->message().toStdString();
    if (c.toldMissing) {
      EXPECT_EQ(error->message(), data::missingFileText(path));
    }
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
  }
}

// Only making a library makes a file, and never over one that is there.
TEST(MissingSource, CreateMakesTheLibraryAndRefusesAnExistingFile) {
  TempDir dir;
  const QString path = dir.file("新库.qor");
  {
    data::Connection db;
    db.create(ConnectionString::libraryFile(path, {}));
    db.exec("create table t (a int)");
  }
  data::Connection again;
  const auto error = dataErrorOf([&] { again.create(ConnectionString::libraryFile(path, {})); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), data::DataErrorKind::BadInput);
  EXPECT_FALSE(again.isOpen());
  again.open(ConnectionString::libraryFile(path, {}));
  EXPECT_EQ(again.tables(), QStringList{"t"});
}

}  // namespace

}  // namespace qor::test
