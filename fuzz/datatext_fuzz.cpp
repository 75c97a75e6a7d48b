// The plain data text import: any bytes as a file imported into a table holding each kind
// of field the import converts text to.
#include <QCoreApplication>

#include "fuzz/FuzzInput.h"
#include "platform/data/Connection.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/DataError.h"
#include "platform/data/DataText.h"
#include "platform/data/Recordset.h"

namespace {

struct Library {
  Library() : file(QStringLiteral("datatext.qor")) {
    QFile::remove(file.path());
    db.open(qor::data::ConnectionString::libraryFile(file.path(), QString()));
    db.exec(QStringLiteral(
        "create table 设备 (id INTEGER PRIMARY KEY AUTOINCREMENT, 名称 varchar(20), 数量 int, "
        "单价 float, 金额 money, 购入 date, 时间 datetime, 在用 bit, 说明 text, 照片 image)"));
  }
  qor::fuzz::InputFile file;
  qor::data::Connection db;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication application(*argc, *argv);  // the SQL drivers are plug-ins
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Library library;
  static qor::fuzz::InputFile input(QStringLiteral("import.txt"));
  qor::data::Recordset table(library.db);
  table.setSql(QStringLiteral("select * from 设备"));
  try {
    qor::data::ImportDataText(input.write(data, size), table);
  } catch (const qor::data::DataError&) {
    // A header naming no field, or a record the table refuses, ends the import with an
    // error; a correct outcome.
  }
  table.close();
  library.db.exec(QStringLiteral("delete from 设备"));
  return 0;
}
